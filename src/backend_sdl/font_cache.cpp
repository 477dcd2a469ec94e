/*
 * Opens SDL_ttf fonts on demand and measures or rasterises single lines of text with them. Width,
 * line height and rendering all go through fontFor, which keeps what it opened in one map until
 * the destructor closes it, so callers must not close a font they are given.
 */
#include "backend_sdl/font_cache.h"

#include <cmath>

#include "backend_gl/text_source.h"
#include "platform/util/log.h"

namespace backend_sdl {

using namespace platform;

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::fontFor(const TextStyle& style, float pixelSize, const Font* font) {
    const std::filesystem::path& file = font ? font->file : defaultFont_;
    // Rounded to whole pixels and never below 1, so 17.6 and 18.2 share the entry for size 18 and
    // 0.3 becomes 1.
    const int size = std::max(1, int(std::lround(pixelSize)));
    const std::string key =
        file.string() + "@" + std::to_string(size) + (style.bold ? "b" : "") + (style.italic ? "i" : "");
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        logError("cannot open font " + file.string() + ": " + TTF_GetError());
    } else {
        TTF_SetFontStyle(f, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    }
    // A failed open is stored as null too, so the error is logged once per key and the file isn't
    // tried again.
    fonts_[key] = f;
    return f;
}

float FontCache::textWidth(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) {
    TTF_Font* f = fontFor(style, pixelSize, font);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return float(w);
}

float FontCache::lineHeight(const TextStyle& style, float pixelSize, const Font* font) {
    TTF_Font* f = fontFor(style, pixelSize, font);
    // With no font the requested pixel size stands in, so lines still get a height.
    return f ? float(TTF_FontLineSkip(f)) : pixelSize;
}

SDL_Surface* FontCache::render(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) {
    TTF_Font* f = fontFor(style, pixelSize, font);
    if (!f || text.empty()) return nullptr;
    const std::string utf8(text);
    return TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

std::string FontCache::key(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) {
    return backend_gl::textKey(text, style, pixelSize, font);
}

}  // namespace backend_sdl
