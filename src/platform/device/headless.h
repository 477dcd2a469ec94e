// The headless driver: steps the engine by a fixed frame time, as fast as the machine allows.
#pragma once

#include <functional>

#include "platform/scene/engine.h"

namespace platform {

class Headless {
public:
    explicit Headless(Engine& engine, float frameTime = 1.0f / 60.0f)
        : engine_(engine), frameTime_(frameTime) {}

    float frameTime() const { return frameTime_; }
    // One frame of the fixed length; the audio device hears of the time too.
    void step();
    void runFrames(int frames);
    // Runs whole frames until at least `seconds` of real time have passed.
    void runSeconds(double seconds);
    // Runs until `done()` holds, at most `maxFrames`; returns whether it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames);
    // Runs until every queued pointer sample has been taken.
    void runInput() {
        runUntil([this] { return inputIdle(); }, 1 << 20);
    }

private:
    bool inputIdle() const;
    Engine& engine_;
    float frameTime_;
};

}  // namespace platform
