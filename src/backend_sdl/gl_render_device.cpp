/*
 * Connects the GL device to SDL by handing it a set of callbacks: looking up GL functions, asking
 * the drawable size, decoding pictures and rasterising text. Both pictures and text pass through
 * toRgba, which turns an SDL surface into tightly packed RGBA rows. In the other direction,
 * readFrame copies the device's pixels into a surface, and savePng writes that surface to disk.
 */
#include "backend_sdl/gl_render_device.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "backend_sdl/font_cache.h"
#include "platform/util/log.h"

namespace backend_sdl {

using namespace platform;

namespace {

class TtfText : public backend_gl::TextSource {
public:
    explicit TtfText(std::filesystem::path defaultFont) : fonts_(std::move(defaultFont)) {}
    float textWidth(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) override {
        return fonts_.textWidth(text, style, pixelSize, font);
    }
    float lineHeight(const TextStyle& style, float pixelSize, const Font* font) override {
        return fonts_.lineHeight(style, pixelSize, font);
    }
    backend_gl::RgbaImage render(std::string_view text, const TextStyle& style, float pixelSize,
                                 const Font* font) override {
        SDL_Surface* s = fonts_.render(text, style, pixelSize, font);
        // toRgba gives an empty image for a null surface, so text that could not be drawn needs no
        // branch of its own here.
        backend_gl::RgbaImage line = toRgba(s);
        if (s) SDL_FreeSurface(s);
        return line;
    }

private:
    FontCache fonts_;
};

backend_gl::GlSetup setupFor(SDL_Window* window, std::filesystem::path defaultFont, Vec2 offscreenSize) {
    backend_gl::GlSetup setup;
    setup.procAddress = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    // The size is asked of SDL at each call, so a resized window is noticed. The lambda holds the
    // bare pointer, so the window must outlive the device.
    setup.drawableSize = [window] {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return Vec2{float(w), float(h)};
    };
    setup.decode = [](const std::filesystem::path& file, std::string& error) {
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface) {
            error = IMG_GetError();
            return backend_gl::RgbaImage{};
        }
        backend_gl::RgbaImage image = toRgba(surface);
        SDL_FreeSurface(surface);
        // The file decoded but the conversion gave no pixels, so the reason comes from SDL.
        if (image.empty()) error = SDL_GetError();
        return image;
    };
    setup.text = std::make_unique<TtfText>(std::move(defaultFont));
    setup.offscreenSize = offscreenSize;
    return setup;
}

}  // namespace

backend_gl::RgbaImage toRgba(SDL_Surface* surface) {
    backend_gl::RgbaImage image;
    if (!surface) return image;
    // ABGR8888 is R, G, B, A in memory on a little-endian machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    // Rows are copied one by one because SDL may pad them to a longer pitch, while the image is
    // packed: at width 3 a row is 12 bytes, so row 2 starts at byte 24.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(row) * rgba->pitch,
                    std::size_t(rgba->w) * 4, image.pixels.data() + std::size_t(row) * std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

GlRenderDevice::GlRenderDevice(SDL_Window* window, std::filesystem::path defaultFont, Vec2 offscreenSize)
    : GlDevice(setupFor(window, std::move(defaultFont), offscreenSize)) {}

SDL_Surface* GlRenderDevice::readFrame() const {
    // The base class must be named, since this readFrame hides it and a plain call would recurse.
    const backend_gl::RgbaImage frame = GlDevice::readFrame();
    if (frame.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(frame.pixels.data() + std::size_t(y) * std::size_t(frame.width) * 4, std::size_t(frame.width) * 4,
                    static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    return s;
}

bool GlRenderDevice::savePng(const std::filesystem::path& file) const {
    SDL_Surface* s = readFrame();
    bool ok = s != nullptr;
    if (ok) {
        std::error_code ec;
        // The error code is not looked at: if the folder can't be made, the save below fails and
        // is logged there.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(s, file.c_str()) == 0;
        SDL_FreeSurface(s);
    }
    if (!ok) logError("cannot write " + file.string());
    return ok;
}

}  // namespace backend_sdl
