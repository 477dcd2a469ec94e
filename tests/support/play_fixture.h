// A play scene in miniature: a fresh save bound to the hub, a game manager holding a catalogue
// built in code, a game controller, and analytics written down. Tests add the pieces they need.
#pragma once

#include <memory>
#include <string>

#include "core/catalogue.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "flow/game_controller.h"
#include "platform/analytics.h"
#include "platform/camera.h"
#include "platform/settings_store.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

namespace testing_support {

class PlayTest : public ContentTest {
protected:
    PlayTest() {
        core::Module::Bind(&store, nullptr);
        platform::Analytics::setCurrent(&analytics);
        engine.createObject("Main Camera").addComponent<platform::Camera>().orthographicSize = 960;
        catalogue = std::make_shared<core::LevelsModel>();
        platform::Object& services = engine.createObject("Services");
        services.setActive(false);
        manager = &services.addComponent<core::GameManager>();
        manager->levelsModel = catalogue;
        services.setActive(true);
        platform::Object& game = engine.createObject("Game");
        game.setActive(false);
        controller = &game.addComponent<flow::GameController>();
        controller->typeGame = core::TYPE_GAME::CLOTH;
        // A returning player, so the controller does not load a level by itself.
        core::Module::isFirstOpen(false);
        game.setActive(true);
    }
    ~PlayTest() override {
        platform::Analytics::setCurrent(nullptr);
        core::Module::Bind(nullptr, nullptr);
    }

    // Levels numbered 1 to `count`, each at "Levels/Level_<n>".
    void levels(int count) {
        for (int n = 1; n <= count; ++n) {
            core::LevelInfo info;
            info.id = std::to_string(n);
            info.level = n;
            info.pathName = std::to_string(n);
            info.levelSteps = {core::LevelStep{}};
            catalogue->levelInfos.push_back(info);
        }
    }

    TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
    platform::RecordingAnalytics analytics;
    std::shared_ptr<core::LevelsModel> catalogue;
    core::GameManager* manager = nullptr;
    flow::GameController* controller = nullptr;
};

}  // namespace testing_support
