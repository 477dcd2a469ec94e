// The primary pointer (mouse button or first touch) and the back key, sampled once per frame.
// Back ends and tests queue samples; each frame takes one, so a press and a release that arrive
// together still show as two frames.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/math.h"

namespace platform {

struct PointerSample {
    bool down = false;
    Vec2 position;  // screen pixels, origin at the lower-left corner, y up
};

class Input {
public:
    // State of this frame
    bool pointerWentDown() const { return now_.down && !before_.down; }
    bool pointerHeld() const { return now_.down; }
    bool pointerWentUp() const { return !now_.down && before_.down; }
    Vec2 pointerPosition() const { return now_.position; }
    Vec2 pointerDelta() const { return now_.position - before_.position; }
    bool backPressed() const { return back_; }

    // Feeding: the pointer as it is now (applied at the next frame, or queued behind earlier samples).
    void queue(PointerSample sample) { queue_.push_back(sample); }
    void queueBack() { backQueued_ = true; }
    // Text from a keyboard, for the field being edited: '\b' erases, '\n' ends the edit.
    void queueTyped(std::string_view text) { typedQueued_ += text; }
    const std::string& typed() const { return typed_; }

    // Scripted pointer actions for headless runs and tests; each sample is one frame.
    void press(Vec2 at) { queue({true, at}); }
    void moveTo(Vec2 to) { queue({true, to}); }
    void release() { queue({false, lastQueued().position}); }
    // Down for one frame, up in the next.
    void tap(Vec2 at) {
        press(at);
        queue({false, at});
    }
    // Press at the first point, move along the path over `frames` frames, release at the last point.
    void drag(const std::vector<Vec2>& path, int frames);
    // True when no queued sample is left.
    bool idle() const { return queue_.empty(); }

    // Called by the engine at the start of each frame.
    void advance();

private:
    PointerSample lastQueued() const { return queue_.empty() ? now_ : queue_.back(); }

    PointerSample now_, before_;
    std::deque<PointerSample> queue_;
    bool back_ = false, backQueued_ = false;
    std::string typed_, typedQueued_;
};

}  // namespace platform
