/*
 * Runs the developer panel against a one-object scene, a temporary settings file and a level
 * catalogue the tests resize. A typed level goes from the field through the controller into the
 * stored current level and then reloads the scene, while the slider and toggle write straight to
 * the engine's time scale and a static ad flag. The flag and the module binding outlive a test, so
 * the fixture's destructor puts them back. The scene must be loaded before the panel is made,
 * since loading replaces what the scene holds.
 */
#include "ui/cheat_controller.h"

#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "platform/util/log.h"
#include "platform/content/scene_manager.h"
#include "platform/save/settings_store.h"
#include "platform/scene/tween.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"
#include "ui/ui_components.h"

using namespace platform;
using core::Module;
using ui::CheatController;

namespace {

class CheatPanel : public testing_support::ContentTest {
protected:
    CheatPanel() {
        ui::registerUiComponents();
        // Both files must be written before loadScene reads them. The lone "Level" object is there
        // to be lost on a reload, which is how a test sees that one happened.
        write("Scenes/BuildList.data.json", R"({"scenes": ["MainGame"]})");
        write("Scenes/MainGame.scene.json", R"({"name": "MainGame", "children": [{"name": "Level"}]})");
        scenes = std::make_unique<SceneManager>(engine, *resources);
        scenes->loadScene("MainGame");
        Module::Bind(&store, scenes.get());
        // The catalogue's owner lives across scene loads, as the boot scene's does.
        Object& services = engine.createObject("Services");
        services.setActive(false);
        // The engine owns the component; this pointer stays good across reloads because its object
        // is kept across scenes.
        manager = &services.addComponent<core::GameManager>();
        manager->levelsModel = std::make_shared<core::LevelsModel>();
        engine.keepAcrossScenes(services);
        services.setActive(true);
    }
    ~CheatPanel() override {
        CheatController::shouldHideInterstitialAds = false;
        // Unbound in the destructor's body, while the store and scene manager still exist, so the
        // module is never left pointing at destroyed members.
        Module::Bind(nullptr, nullptr);
    }

    core::GameManager* manager = nullptr;

    // The panel as the scene holds it: a level field, a speed slider from 0 to 4 and the ad toggle.
    CheatController& panel() {
        Object& o = engine.createObject("CheatPanel");
        // Activated only once the fields are set, because the panel takes its slider and toggle
        // values from the game when it starts.
        o.setActive(false);
        auto& field = engine.createObject("Level", &o).addComponent<InputField>();
        auto& slider = engine.createObject("Speed", &o).addComponent<Slider>();
        // The range has to cover the speeds the tests use, up to 3.
        slider.maxValue = 4;
        auto& toggle = engine.createObject("HideAds", &o).addComponent<Toggle>();
        auto& cheat = o.addComponent<CheatController>();
        cheat.levelField = &field;
        cheat.speedSlider = &slider;
        cheat.adsToggle = &toggle;
        o.setActive(true);
        return cheat;
    }

    testing_support::TempFolder folder;
    SettingsStore store{folder / "settings.json"};
    std::unique_ptr<SceneManager> scenes;
};

// A level is taken when the text is a whole number from 1 to the catalogue's size; spaces around
// it and a plus sign are allowed. 99999999999 does not fit a 32-bit int and is refused as no
// number at all, whereas 6 of 5 is a number without a level.
TEST_F(CheatPanel, TheLevelFieldTakesOnlyLevelsOfTheCatalogue) {
    struct Case {
        const char* typed;
        int catalogue;  // 0: no catalogue known
        int stored;     // 2 when refused
        const char* warning;
    };
    const Case cases[] = {
        {"3", 5, 3, nullptr},
        {" 5 ", 5, 5, nullptr},
        {"+1", 5, 1, nullptr},
        {"0", 5, 2, "there is no level 0"},
        {"6", 5, 2, "there is no level 6"},
        {"-1", 5, 2, "there is no level -1"},
        {"3", 0, 2, "there is no level 3"},
        {"abc", 5, 2, "'abc' is not a level number"},
        {"", 5, 2, "is not a level number"},
        {"2.5", 5, 2, "'2.5' is not a level number"},
        {"99999999999", 5, 2, "is not a level number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" of " << c.catalogue);
        // Only the number of entries matters, so they are left blank; a count of 0 empties the
        // catalogue and even "3" is refused.
        manager->levelInfos().assign(std::size_t(c.catalogue), core::LevelInfo{});
        // Each case starts from 2, a value no accepted case types, so a refused entry is seen by
        // the 2 still being there.
        Module::currentLevel(2);
        CheatController& cheat = panel();
        cheat.levelField->setText(c.typed);
        // The handle turns null when its object is destroyed, so it tells the old "Level" from the
        // one a reload creates under the same name.
        Handle<Object> level = engine.activeScene().findRoot("Level");
        LogCapture log;
        // As a button would: inside a frame, so the reload happens at its end.
        engine.callNextFrame([h = Handle<CheatController>(cheat)] { h->OnClickLoadLevel(); });
        run.runFrames(1);
        EXPECT_EQ(Module::currentLevel(), c.stored);
        EXPECT_EQ(!level, c.warning == nullptr) << "the scene reloads exactly when the level is taken";
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning, LogLevel::Warning));
        }
        // A reload already took the panel with the scene. After a refusal it is still there and
        // must go, or the next case would have two of them.
        if (Object* left = engine.activeScene().findRoot("CheatPanel")) engine.destroy(*left);
        run.runFrames(1);
    }
}

TEST_F(CheatPanel, TheSpeedSliderScalesGameTimeButNotRealTimeCalls) {
    // Set before the panel is made, to show that it takes up the current speed and ad flag and
    // does not reset them.
    engine.time().timeScale = 2;
    CheatController::shouldHideInterstitialAds = true;
    CheatController& cheat = panel();
    run.runFrames(1);
    EXPECT_FLOAT_EQ(cheat.speedSlider->value(), 2);
    EXPECT_TRUE(cheat.adsToggle->isOn());
    cheat.adsToggle->setIsOn(false);
    EXPECT_FALSE(CheatController::shouldHideInterstitialAds);

    cheat.speedSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    bool gameCall = false, realCall = false;
    // The last argument chooses real time. At speed 0.5, 1.05 real seconds are 0.525 of game time,
    // so only the real-time call has run; after 2.05 real seconds the game has reached 1.025 and
    // the other call runs too.
    engine.tweens().delayedCall(
        1, [&] { gameCall = true; }, false);
    engine.tweens().delayedCall(
        1, [&] { realCall = true; }, true);
    run.runSeconds(1.05);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);
    run.runSeconds(1.0);
    EXPECT_TRUE(gameCall);

    // A copy of the panel answers for itself once the original has closed.
    cheat.Spawn();
    // The original closes after copying itself, and the frame that follows removes it, so the name
    // lookup can find only the copy. The reference to the original must not be used past that
    // point.
    cheat.OnClickClose();
    run.runFrames(1);
    Object* copy = engine.activeScene().findRoot("CheatPanel");
    ASSERT_TRUE(copy);
    auto* slider = copy->find("Speed")->getComponent<Slider>();
    // Exactly one listener: a second would mean the copy had also carried over the original's,
    // which belongs to a closed panel.
    EXPECT_EQ(slider->onValueChanged.size(), 1u);
    slider->setValue(3);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 3);
}

}  // namespace
