// A JSON summary of a running game, for headless runs to compare: the saved settings, the scene,
// the level, and the scene tree (names, active flags, component types).
#pragma once

#include <string>

#include "platform/json.h"

namespace platform {

class Engine;
class SettingsStore;

// `level` is the saved "currentLevel" (1 when none is saved).
Json dumpState(const Engine& engine, const SettingsStore& settings, const std::string& sceneName);

}  // namespace platform
