// The game without a window or a device, for tests and benchmarks: an engine with the game's
// components, content from a folder, a save in a folder of its own, and the text service. The
// game runner sets up the same pieces around a window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"

namespace app {

class PlaySession {
public:
    // `content` and `cooked`: the content folder and the build's cooked art; `saveFolder` holds
    // the settings file (created when missing).
    PlaySession(const std::filesystem::path& content, const std::filesystem::path& cooked,
                const std::filesystem::path& saveFolder);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    platform::Engine engine;
    platform::Headless run{engine};
    platform::Resources resources;
    platform::SceneManager scenes;
    platform::SettingsStore settings;
    platform::Localization localization;
};

}  // namespace app
