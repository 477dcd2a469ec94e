// Lines of text drawn from the glyph atlas cooked at build time (dressup-glyphs), from the font the
// desktop uses: each glyph is scaled from the atlas's size to the line's, so a browser without
// a font rasteriser draws the same letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend_gl/text_source.h"

namespace backend_gl {

// The atlas's picture: how much each texel is covered by a glyph, 0..255, rows top down (the
// letters are white; their colour is the line's).
struct CoverageImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> values;
    bool empty() const { return width <= 0 || height <= 0; }
};

class GlyphAtlasText : public TextSource {
public:
    // `metrics`: the atlas's JSON (dressup-glyphs' .json), `atlas`: its picture. Either missing or
    // broken: every line is empty, and `error` says why.
    GlyphAtlasText(std::string_view metrics, CoverageImage atlas, std::string& error);
    bool ok() const { return !atlas_.empty(); }

    float textWidth(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font) override;
    float lineHeight(const platform::TextStyle& style, float pixelSize, const platform::Font* font) override;
    RgbaImage render(std::string_view text, const platform::TextStyle& style, float pixelSize,
                                 const platform::Font* font) override;

private:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0, advance = 0, offset = 0;
    };
    struct Style {
        int height = 0, lineSkip = 0;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    const Style& styleFor(const platform::TextStyle& style) const { return styles_[style.bold ? 1 : 0]; }
    const Glyph* glyph(const Style& s, std::uint32_t c) const;
    // The atlas's pixels per line pixel, at the whole pixel size the desktop opens its fonts at.
    float scaleFor(float pixelSize) const;

    int size_ = 0;
    Style styles_[2];
    CoverageImage atlas_;
};

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace backend_gl
