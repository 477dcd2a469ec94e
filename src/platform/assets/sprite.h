// A picture cooked from the content's art: its file and pixel size. The pixels are the renderer's
// business and are read when it first draws the sprite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/assets/asset.h"
#include "platform/util/content_error.h"
#include "platform/util/math.h"

namespace platform {

class Sprite : public Asset {
public:
    std::filesystem::path file;
    Vec2 size;  // pixels
    // Which writing of the file this is, for a picture the game writes again in play (a kept story
    // picture): a renderer that holds the file's pixels under another stamp reads them afresh.
    // 0 for content, which never changes under a running game.
    std::uint64_t stamp = 0;

    // Reads the PNG header for the size (or, for an SVG source standing in for its cooked sprite,
    // the width and height of its root); anything else is an error naming the file.
    static std::shared_ptr<Sprite> load(const std::filesystem::path& file, std::string resourcePath,
                                        ContentErrors& errors);
};

// A font file for text labels.
class Font : public Asset {
public:
    std::filesystem::path file;
};

}  // namespace platform
