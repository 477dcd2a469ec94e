// A small scene that shows the engine at work until the game's own scenes exist.
#pragma once

#include "platform/engine.h"

namespace app {

// Builds the demo scene and queues a tap on its button; prints what happens as it plays.
void buildEngineDemo(platform::Engine& engine);

}  // namespace app
