// The game's own pieces without a window or a device: an engine with the game's components,
// content from a folder, a save file, and the text service, with the hub bound to them. The game
// runner puts a window and a device around one; tests and benchmarks use one alone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/engine.h"
#include "platform/device/headless.h"
#include "platform/content/localization.h"
#include "platform/assets/resources.h"
#include "platform/content/scene_manager.h"
#include "platform/save/settings_store.h"

namespace app {

class PlaySession {
public:
    // `content` and `cooked`: the content folder and the build's cooked art; `settingsFile`: the
    // save; `screen`: the screen in pixels.
    PlaySession(const std::filesystem::path& content, const std::filesystem::path& cooked,
                const std::filesystem::path& settingsFile, platform::Vec2 screen = {1080, 1920});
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
