// The browser's frame grab: the boxes asked for are cut from the WebGL frame just drawn, scaled
// down, written as PNG files in the save's folder and copied to storage with the save.
#pragma once

#include "backend_gl/rgba_image.h"
#include "platform/device/frame_grab.h"

namespace backend_web {

class WebFrameGrab : public platform::QueuedFrameGrab {
public:
    // Cuts every box asked for out of `frame` (rows from the top), the frame just drawn.
    void cut(const backend_gl::RgbaImage& frame);
};

}  // namespace backend_web
