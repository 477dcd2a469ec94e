// A JSON summary of a running game, for headless runs to compare: the saved settings, the scene,
// the level, and the scene tree (names, active flags, component types, and "rect": [x, y, w, h],
// the screen pixels, from the top left, that the object and its children draw over; left out
// when nothing below it draws).
#pragma once

#include <string>

#include "platform/util/json.h"

namespace platform {

class Engine;
class SettingsStore;

// `level` is the saved "currentLevel" (1 when none is saved).
Json dumpState(const Engine& engine, const SettingsStore& settings, const std::string& sceneName);

}  // namespace platform
