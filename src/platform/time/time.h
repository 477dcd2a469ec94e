// The frame clock: game time (scaled by the speed factor) and real time.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    double gameTime = 0;      // seconds of scaled time since the engine started
    double realTime = 0;      // seconds of unscaled time since the engine started
    float deltaTime = 0;      // scaled length of this frame
    float realDeltaTime = 0;  // unscaled length of this frame
    std::uint64_t frameCount = 0;
    float timeScale = 1;       // the game-speed factor; 0 freezes game time
    int targetFrameRate = -1;  // frames per second the window back end aims for; -1: as fast as vsync
};

}  // namespace platform
