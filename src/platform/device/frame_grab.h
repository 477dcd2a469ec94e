// Pictures cut from the drawn frame and kept as PNG files (the diary's keepsakes of each story).
// A back end that draws offers it; headless without drawing nothing is cut.
#pragma once

#include <filesystem>

#include "platform/util/math.h"

namespace platform {

class FrameGrab {
public:
    virtual ~FrameGrab() = default;
    // Once the next frame is drawn: the screen pixels of the box at `min` of `size` (from the top
    // left, as in screenshots), scaled down to at most `maxWidth` pixels wide, written as a PNG at
    // `file` (whole or not at all).
    virtual void grabNextFrame(Vec2 min, Vec2 size, int maxWidth, std::filesystem::path file) = 0;

    // nullptr: nothing draws.
    static FrameGrab* current() { return current_; }
    static void setCurrent(FrameGrab* grab) { current_ = grab; }

private:
    static inline FrameGrab* current_ = nullptr;
};

}  // namespace platform
