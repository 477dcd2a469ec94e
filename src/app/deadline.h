// A deadline in real time, for the bot's waits that must not hang a run when the game does not
// answer.
#pragma once

#include "platform/scene/engine.h"

namespace app {

struct Deadline {
    double at;
    bool passed() const { return platform::Engine::current().time().realTime > at; }
};

inline Deadline within(double seconds) {
    return {platform::Engine::current().time().realTime + seconds};
}

}  // namespace app
