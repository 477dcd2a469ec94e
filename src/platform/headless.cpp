/*
 * Steps the engine by a fixed frame time, for a count of frames, a span of seconds or until a
 * condition holds.
 */
#include "platform/headless.h"

#include <cmath>

#include "platform/input.h"

namespace platform {

void Headless::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.step(frameTime_);
}

void Headless::runSeconds(double seconds) {
    runFrames(int(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool Headless::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.step(frameTime_);
    }
    // Asked once more because the last step may have met the condition.
    return done();
}

bool Headless::inputIdle() const {
    return engine_.input().idle();
}

}  // namespace platform
