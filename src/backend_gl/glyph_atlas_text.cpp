/*
 * Draws a line of text as an RGBA image by resampling glyphs out of one prebuilt coverage picture.
 * The constructor reads the metrics, checks them against the picture and takes the picture over
 * last, so ok() is true only after everything else has passed. Measuring and rendering decode the
 * text, choose glyphs and scale them the same way, so render can size its image from textWidth.
 */
#include "backend_gl/glyph_atlas_text.h"

#include <algorithm>
#include <cmath>

#include "platform/util/json.h"

namespace backend_gl {

using namespace platform;

// The lead byte's top bits give the length, and each continuation byte adds six bits: E2 82 AC
// starts as 2, becomes 0x82, then 0x20AC.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool good = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(good ? c : U'\uFFFD');
        // A bad sequence advances by one byte only, so the bytes after it get their own chance to
        // decode; E2 82 at the end of the text gives two U+FFFD.
        i += good ? std::size_t(length) : 1;
    }
    return out;
}

GlyphAtlasText::GlyphAtlasText(std::string_view metrics, CoverageImage atlas, std::string& error) {
    const auto json = parseJson(metrics, error);
    if (!json) return;
    // A picture with fewer values than its dimensions promise is emptied here, because render
    // indexes it without further checks.
    if (atlas.values.size() < std::size_t(std::max(0, atlas.width)) * std::size_t(std::max(0, atlas.height))) atlas = {};
    if (atlas.empty() || !json->is_object() || !(*json)["styles"].is_array()) {
        error = atlas.empty() ? "no atlas picture" : "not a glyph atlas";
        return;
    }
    try {
        size_ = json->value("size", 0);
        const Json& styles = (*json)["styles"];
        for (std::size_t s = 0; s < 2 && s < styles.size(); ++s) {
            const Json& style = styles[s];
            styles_[s].height = style.value("height", 0);
            styles_[s].lineSkip = style.value("lineSkip", 0);
            for (const Json& g : style.at("glyphs")) {
                // An entry is an array: the code point, then x, y, w, h, advance and offset in
                // atlas pixels. A missing or mistyped element throws and ends in the catch below.
                const Glyph glyph{g.at(1).get<int>(), g.at(2).get<int>(), g.at(3).get<int>(),
                                  g.at(4).get<int>(), g.at(5).get<int>(), g.at(6).get<int>()};
                if (glyph.x < 0 || glyph.y < 0 || glyph.w < 0 || glyph.h < 0 || glyph.x + glyph.w > atlas.width ||
                    glyph.y + glyph.h > atlas.height) {
                    error = "a glyph lies outside the atlas";
                    return;
                }
                styles_[s].glyphs[g.at(0).get<std::uint32_t>()] = glyph;
            }
        }
    } catch (const Json::exception& e) {
        error = std::string("not a glyph atlas: ") + e.what();
        return;
    }
    if (size_ <= 0 || styles_[0].glyphs.empty()) {
        error = "an atlas without glyphs";
        return;
    }
    // Without bold glyphs, bold text uses the regular ones.
    if (styles_[1].glyphs.empty()) styles_[1] = styles_[0];
    atlas_ = std::move(atlas);
}

// Null when neither the character nor '?' has a glyph; callers then skip the character without
// advancing.
const GlyphAtlasText::Glyph* GlyphAtlasText::glyph(const Style& s, std::uint32_t c) const {
    if (auto it = s.glyphs.find(c); it != s.glyphs.end()) return &it->second;
    if (auto it = s.glyphs.find(U'?'); it != s.glyphs.end()) return &it->second;
    return nullptr;
}

// Line pixels per atlas pixel: size_ 64 and pixelSize 15.6 give 16 / 64 = 0.25. The minimum of 1
// keeps render's 1 / scale finite.
float GlyphAtlasText::scaleFor(float pixelSize) const {
    return size_ > 0 ? float(std::max(1L, std::lround(pixelSize))) / float(size_) : 0;
}

float GlyphAtlasText::textWidth(std::string_view text, const TextStyle& style, float pixelSize, const Font*) {
    if (!ok()) return 0;
    const Style& s = styleFor(style);
    int advance = 0;
    for (char32_t c : decodeUtf8(text))
        if (const Glyph* g = glyph(s, c)) advance += g->advance;
    // Rounded once over the whole sum, so errors don't build up per glyph: advances 35 + 30 at
    // 0.25 give 16.
    return std::round(float(advance) * scaleFor(pixelSize));
}

float GlyphAtlasText::lineHeight(const TextStyle& style, float pixelSize, const Font*) {
    if (!ok()) return pixelSize;
    return std::round(float(styleFor(style).lineSkip) * scaleFor(pixelSize));
}

RgbaImage GlyphAtlasText::render(std::string_view text, const TextStyle& style, float pixelSize,
                                             const Font* font) {
    RgbaImage line;
    if (!ok() || text.empty()) return line;
    const Style& s = styleFor(style);
    const float scale = scaleFor(pixelSize);
    line.width = std::max(1, int(textWidth(text, style, pixelSize, font)));
    line.height = std::max(1, int(std::round(float(s.height) * scale)));
    line.pixels.assign(std::size_t(line.width) * std::size_t(line.height) * 4, 0);
    // White everywhere, clear at first; the loops below write alpha alone.
    for (std::size_t i = 0; i < line.pixels.size(); i += 4) line.pixels[i] = line.pixels[i + 1] = line.pixels[i + 2] = 255;
    // Each line pixel takes the mean coverage of the atlas texels under it (a box filter: the
    // atlas is larger than most lines).
    const float step = 1 / scale;
    float pen = 0;
    for (char32_t c : decodeUtf8(text)) {
        const Glyph* g = glyph(s, c);
        if (!g) continue;
        const float left = pen + float(g->offset) * scale;
        const int x0 = std::max(0, int(std::floor(left))), x1 = std::min(line.width, int(std::ceil(left + float(g->w) * scale)));
        for (int y = 0; y < line.height; ++y) {
            const float sy0 = float(y) * step, sy1 = sy0 + step;
            for (int x = x0; x < x1; ++x) {
                const float sx0 = (float(x) - left) * step, sx1 = sx0 + step;
                float sum = 0;
                for (int ty = int(sy0); ty < int(std::ceil(sy1)) && ty < g->h; ++ty) {
                    const float wy = std::min(sy1, float(ty + 1)) - std::max(sy0, float(ty));
                    // sx0 is negative where a pixel begins left of the glyph, hence floor and the
                    // clamp; sy0 never is.
                    for (int tx = std::max(0, int(std::floor(sx0))); tx < int(std::ceil(sx1)) && tx < g->w; ++tx) {
                        const float wx = std::min(sx1, float(tx + 1)) - std::max(sx0, float(tx));
                        const std::size_t at = std::size_t(g->y + ty) * std::size_t(atlas_.width) + std::size_t(g->x + tx);
                        sum += wx * wy * float(atlas_.values[at]);
                    }
                }
                // Divided by the full box even where it overhangs the glyph, so edges fade: at
                // step 4, two of four columns at 255 give 127.5.
                const float coverage = sum / (step * step);
                std::uint8_t& a = line.pixels[(std::size_t(y) * std::size_t(line.width) + std::size_t(x)) * 4 + 3];
                // Neighbouring glyphs may share a pixel, so coverage adds up, capped because a
                // byte would wrap: 200 + 90 stays 255.
                a = std::uint8_t(std::min(255.f, float(a) + coverage));
            }
        }
        pen += float(g->advance) * scale;
    }
    return line;
}

}  // namespace backend_gl
