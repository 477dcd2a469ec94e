// The desktop's frame grab: the boxes asked for are cut from the frame just drawn (the window's or
// the offscreen surface), scaled down and written as PNG files.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/device/frame_grab.h"

namespace backend_sdl {

class SdlFrameGrab : public platform::FrameGrab {
public:
    void grabNextFrame(platform::Vec2 min, platform::Vec2 size, int maxWidth, std::filesystem::path file) override;
    bool pending() const { return !asked_.empty(); }
    // Cuts every box asked for out of `frame`, the frame just drawn.
    void cut(SDL_Surface* frame);

private:
    struct Ask {
        platform::Vec2 min, size;
        int maxWidth;
        std::filesystem::path file;
    };
    std::vector<Ask> asked_;
};

}  // namespace backend_sdl
