/*
 * Follows GameController through the life of a level: the level counter, loading and replacing the
 * clone, the win, the choice of the next stage and the start of the play scene, plus its rounding
 * and screen aspect. The fixture writes three bare level templates and gives the controller an
 * empty band to hang clones from. A test sets the size of the catalogue with levels() before it
 * loads, and runs a frame after loading or destroying before it looks at what is left.
 */
#include "flow/game_controller.h"

#include <gtest/gtest.h>

#include "flow/flow_components.h"
#include "flow/level_controller.h"
#include "platform/util/log.h"
#include "support/play_fixture.h"
#include "support/sounds_heard.h"

using flow::GameController;

namespace {

class GameControllerTest : public testing_support::MiniPlayTest {
protected:
    // The component types are registered before any template is loaded, because the templates name
    // LevelController by its type. File and object names agree: for n = 2, Levels/Level_2 holds an
    // object named Level_2, which the loading test looks for.
    GameControllerTest() {
        flow::registerFlowComponents();
        band = &engine.createObject("LevelBand");
        controller->levelParent = band;
        for (int n = 1; n <= 3; ++n)
            write("Levels/Level_" + std::to_string(n) + ".template.json",
                  R"({"name": "Level_)" + std::to_string(n) +
                      R"(", "components": [{"type": "LevelController"}]})");
    }
    platform::Object* band = nullptr;
};

TEST(GameControllerRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int digits;
        float rounded;
    };
    // The first three tell this rounding from one that goes away from zero, which would give 3, 4
    // and -3. With two digits, 0.5625 is 56.25 hundredths and becomes 0.56.
    for (const Case& c : {Case{2.5f, 0, 2}, Case{3.5f, 0, 4}, Case{-2.5f, 0, -2}, Case{0.5625f, 2, 0.56f},
                          Case{0.4444f, 2, 0.44f}})
        EXPECT_FLOAT_EQ(GameController::Round(c.value, c.digits), c.rounded) << c.value;
}

TEST_F(GameControllerTest, ThePortraitScreenMeasuresZeroPointFiveSix) {
    EXPECT_FLOAT_EQ(controller->CurrentScreenAspect(), 0.56f);
}

TEST_F(GameControllerTest, TheCounterStopsAtTheLastLevelSoItIsPlayedAgain) {
    levels(30);
    // One short of the end, so the first call reaches 30 and the second has nowhere further to go.
    core::Module::currentLevel(29);
    controller->NextLevelData();
    EXPECT_EQ(core::Module::currentLevel(), 30);
    controller->NextLevelData();
    EXPECT_EQ(core::Module::currentLevel(), 30);
}

TEST_F(GameControllerTest, LoadingAnotherLevelLeavesExactlyOneCloneAndReportsIt) {
    levels(3);
    platform::LogCapture quiet;  // the bare test levels have no stages to start
    controller->LoadLevel(2);
    run.runFrames(1);
    // A weak pointer does not keep the template alive, and the pointer that load returns is gone
    // after this statement. It can therefore expire as soon as the controller and the cache let go
    // of level 2.
    std::weak_ptr<const platform::Template> second = resources->load<platform::Template>("Levels/Level_2");
    controller->LoadLevel(3);
    run.runFrames(1);
    EXPECT_TRUE(second.expired()) << "the last level's template goes with it";
    ASSERT_EQ(band->childCount(), 1u);
    EXPECT_EQ(band->child(0)->name(), "Level_3");
    EXPECT_EQ(controller->level.level, 3);
    EXPECT_EQ(controller->currentLevelID, 3);
    EXPECT_EQ(controller->currentState, core::GameState::Play);
    ASSERT_TRUE(controller->currentLevel);
    EXPECT_EQ(&controller->currentLevel->object(), band->child(0));
    EXPECT_TRUE(analytics.sent("a_level_start"));
    // The band hangs from the top edge, 1920 units tall.
    EXPECT_EQ(band->rect().anchorMin, (platform::Vec2{0, 1}));
    EXPECT_EQ(band->rect().sizeDelta.y, GameController::kLevelBandHeight);
}

TEST_F(GameControllerTest, ALevelTheCatalogueLacksLeavesTheRunningOneAlone) {
    levels(3);
    platform::LogCapture log;
    controller->LoadLevel(1);
    run.runFrames(1);
    // The same clone must still be there after the failed load, so a missing level has to be
    // noticed before the running one, its number or the band is touched.
    platform::Object* running = controller->currentLevelPrefab.get();
    controller->LoadLevel(9);
    run.runFrames(1);
    EXPECT_EQ(controller->currentLevelPrefab.get(), running);
    EXPECT_EQ(controller->level.level, 1);
    EXPECT_EQ(band->childCount(), 1u);
}

TEST_F(GameControllerTest, AWinIsDeclaredOnceAndNeverBeforeALevel) {
    // A win is heard: the camera shot.
    testing_support::SoundsHeard heard(engine, *resources, root);
    auto shots = [&] { return heard.count("camera_shot"); };
    // No level has been loaded yet: the call must make no sound and must cope without a current
    // level.
    controller->DoWin();
    EXPECT_EQ(shots(), 0);
    levels(1);
    platform::LogCapture quiet;
    controller->LoadLevel(1);
    controller->DoWin();
    // The second call finds the level already won and must add nothing, so the count stays at 1.
    controller->DoWin();
    EXPECT_EQ(shots(), 1);
    EXPECT_TRUE(controller->currentLevel->isWin);
    EXPECT_EQ(controller->currentState, core::GameState::Menu);
}

TEST_F(GameControllerTest, TheNextStageFollowsTheLevelsStepCount) {
    levels(1);
    platform::LogCapture quiet;
    controller->LoadLevel(1);
    // One step goes on to the story stage, which plays out over time; two open the make-up step
    // (here a level without its stage, so nothing opens), from which the story stage follows.
    for (core::TYPE_GAME step : {core::TYPE_GAME::CLOTH, core::TYPE_GAME::MAKEUP})
        for (std::size_t steps : {0u, 1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << steps << " steps, step " << int(step));
            controller->typeGame = step;
            controller->currentLevel->levelSteps.resize(steps);
            // From CLOTH only a count of 1 gives a move here; 0, 2 and 3 give none. From MAKEUP
            // each of the four counts does. typeGame is read right after the call, before any time
            // has run, and must still be the old step.
            EXPECT_EQ(bool(controller->nextStage()), steps == 1 || step == core::TYPE_GAME::MAKEUP);
            EXPECT_EQ(controller->typeGame, step);
        }
    controller->typeGame = core::TYPE_GAME::CLOTH;
    controller->DestroyLevel();
    run.runFrames(1);
    EXPECT_FALSE(controller->nextStage()) << "no level, no move";
}

TEST_F(GameControllerTest, OnTheFirstRunThePlaySceneStartsTheCurrentLevelWithoutATap) {
    levels(2);
    core::Module::isFirstOpen(true);
    core::Module::currentLevel(2);
    platform::Object& scene = engine.createObject("SecondScene");
    // The scene stays inactive until levelParent is set, so the new controller has its band by the
    // time it starts.
    scene.setActive(false);
    // The first controller is still the single instance; a fresh scene would have only this one.
    controller->object().setActive(false);
    engine.destroy(controller->object());
    run.runFrames(1);
    auto& fresh = scene.addComponent<GameController>();
    fresh.levelParent = band;
    platform::LogCapture quiet;
    // Activation alone has to start the level: the test never calls LoadLevel, and the expected 2
    // is the stored current level.
    scene.setActive(true);
    run.runFrames(1);
    EXPECT_EQ(fresh.currentLevelID, 2);
    EXPECT_EQ(band->childCount(), 1u);
}

}  // namespace
