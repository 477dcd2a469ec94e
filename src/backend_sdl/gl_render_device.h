// Our OpenGL ES 2 device in an SDL window: SDL makes the window and the context, SDL_image decodes
// the sprites and SDL_ttf rasterises the text it draws.
#pragma once

#include <SDL.h>

#include <filesystem>

#include "backend_gl/gl_device.h"

namespace backend_sdl {

class GlRenderDevice : public backend_gl::GlDevice {
public:
    // Draws with the GL context current on `window` (neither owned): into the window, or with an
    // `offscreenSize`, into a framebuffer of that size of its own (tests compare its pixels).
    GlRenderDevice(SDL_Window* window, std::filesystem::path defaultFont, platform::Vec2 offscreenSize = {});

    // The frame drawn last (before the window presents it), as a surface the caller frees.
    SDL_Surface* readFrame() const;
    bool savePng(const std::filesystem::path& file) const;
};

// The surface's pixels in R, G, B, A order.
backend_gl::RgbaImage toRgba(SDL_Surface* surface);

}  // namespace backend_sdl
