/*
 * Joins text, whole-pixel size, style and font file into one string; the separator keeps "a1" at 6
 * from matching "a" at 16.
 */
#include "backend_gl/text_source.h"

#include <cmath>

namespace backend_gl {

std::string textKey(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font) {
    std::string key(text);
    key += '\x1f' + std::to_string(std::lround(pixelSize)) + (style.bold ? "b" : "") + (style.italic ? "i" : "") +
           (font ? font->file.string() : "");
    return key;
}

}  // namespace backend_gl
