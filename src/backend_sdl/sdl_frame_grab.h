// The desktop's frame grab: the boxes asked for are cut from the frame just drawn (the window's or
// the offscreen surface), scaled down and written as PNG files.
#pragma once

#include <SDL.h>

#include "platform/device/frame_grab.h"

namespace backend_sdl {

class SdlFrameGrab : public platform::QueuedFrameGrab {
public:
    // Cuts every box asked for out of `frame`, the frame just drawn.
    void cut(SDL_Surface* frame);
};

}  // namespace backend_sdl
