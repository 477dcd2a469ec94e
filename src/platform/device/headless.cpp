/*
 * Drives the engine and the audio device by the same fixed frame time; the longer runs all come
 * down to step().
 */
#include "platform/device/headless.h"

#include <cmath>

#include "platform/device/audio.h"
#include "platform/scene/input.h"

namespace platform {

void Headless::step() {
    engine_.step(frameTime_);
    AudioDevice::current().advance(frameTime_);
}

void Headless::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Headless::runSeconds(double seconds) {
    // The small slack absorbs rounding: a quotient of 30.0000005 runs 30 frames, not 31.
    runFrames(int(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool Headless::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

bool Headless::inputIdle() const {
    return engine_.input().idle();
}

}  // namespace platform
