// Fonts opened by file, size and style, and lines of text rasterised in white: what both drawing
// devices need from SDL_ttf.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/assets/rich_text.h"
#include "platform/assets/sprite.h"

namespace backend_sdl {

class FontCache {
public:
    // `defaultFont` is the font file for labels that name none.
    explicit FontCache(std::filesystem::path defaultFont) : defaultFont_(std::move(defaultFont)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;

    TTF_Font* fontFor(const platform::TextStyle& style, float pixelSize, const platform::Font* font);
    float textWidth(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font);
    float lineHeight(const platform::TextStyle& style, float pixelSize, const platform::Font* font);
    // One line in white, or nullptr; the caller frees it.
    SDL_Surface* render(std::string_view text, const platform::TextStyle& style, float pixelSize,
                        const platform::Font* font);
    // What tells two rasterised lines apart.
    static std::string key(std::string_view text, const platform::TextStyle& style, float pixelSize,
                           const platform::Font* font);

private:
    std::filesystem::path defaultFont_;
    std::map<std::string, TTF_Font*> fonts_;
};

}  // namespace backend_sdl
