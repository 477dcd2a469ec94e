/*
 * Moves queued pointer samples into the current frame one at a time, and expands a scripted drag
 * into such samples.
 */
#include "platform/scene/input.h"

#include <algorithm>
#include <utility>

namespace platform {

void Input::advance() {
    // With nothing queued, both states become equal, so the delta is zero and no press or release
    // repeats.
    before_ = now_;
    if (!queue_.empty()) {
        now_ = queue_.front();
        queue_.pop_front();
    }
    back_ = std::exchange(backQueued_, false);
    typed_ = std::exchange(typedQueued_, {});
}

void Input::drag(const std::vector<Vec2>& path, int frames) {
    if (path.empty()) return;
    press(path.front());
    frames = std::max(frames, 1);
    // Walk the polyline at an even speed, one sample per frame.
    std::vector<float> lengths{0};
    for (std::size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + distance(path[i - 1], path[i]));
    float total = lengths.back();
    std::size_t seg = 1;
    for (int f = 1; f <= frames; ++f) {
        // For corners at lengths 0, 30, 40 and 4 frames, d is 10, 20, 30, 40; only the last falls
        // in segment 2.
        float d = total * float(f) / float(frames);
        while (seg + 1 < path.size() && lengths[seg] < d) ++seg;
        Vec2 p = path.back();
        if (path.size() > 1 && total > 0) {
            float segLen = lengths[seg] - lengths[seg - 1];
            float t = segLen > 0 ? (d - lengths[seg - 1]) / segLen : 1.0f;
            p = lerp(path[seg - 1], path[seg], std::clamp(t, 0.0f, 1.0f));
        }
        moveTo(p);
    }
    release();
}

}  // namespace platform
