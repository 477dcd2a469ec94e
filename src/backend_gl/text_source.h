// Where the GL device gets lines of text: measured and rasterised in white by whatever the back end
// has (SDL_ttf on the desktop, the cooked glyph atlas in a browser).
#pragma once

#include <string>
#include <string_view>

#include "backend_gl/rgba_image.h"
#include "platform/assets/rich_text.h"
#include "platform/assets/sprite.h"

namespace backend_gl {

class TextSource {
public:
    virtual ~TextSource() = default;
    virtual float textWidth(std::string_view text, const platform::TextStyle& style, float pixelSize,
                            const platform::Font* font) = 0;
    virtual float lineHeight(const platform::TextStyle& style, float pixelSize, const platform::Font* font) = 0;
    // One line in white on clear; empty when it cannot be drawn.
    virtual RgbaImage render(std::string_view text, const platform::TextStyle& style, float pixelSize,
                             const platform::Font* font) = 0;
};

// What tells two rasterised lines apart.
std::string textKey(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font);

}  // namespace backend_gl
