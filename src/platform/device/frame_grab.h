// Pictures cut from the drawn frame and kept as PNG files (the diary's keepsakes of each story).
// A back end that draws offers it (QueuedFrameGrab); headless without drawing nothing is cut.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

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

// A drawing back end's grab: the boxes asked for wait for the next frame drawn, which cuts them.
class QueuedFrameGrab : public FrameGrab {
public:
    void grabNextFrame(Vec2 min, Vec2 size, int maxWidth, std::filesystem::path file) override {
        asked_.push_back({min, size, maxWidth, std::move(file)});
    }
    // Whether a box waits for the next frame.
    bool pending() const { return !asked_.empty(); }

protected:
    struct Ask {
        Vec2 min, size;
        int maxWidth;
        std::filesystem::path file;
    };
    // The boxes asked for so far; none wait after.
    std::vector<Ask> takeAsked() { return std::exchange(asked_, {}); }

private:
    std::vector<Ask> asked_;
};

}  // namespace platform
