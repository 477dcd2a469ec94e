// Every shipped level played by the bot through the pointer alone: dressing (and make-up), then
// the story, step by step, to the win.
#include <gtest/gtest.h>

#include "app/play_session.h"
#include "app/player_bot.h"
#include "core/module.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/services/analytics.h"
#include "dressing/character_controller.h"
#include "makeup/makeup_ctrl.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "ui/ui_game_play.h"
#include "support/temp_folder.h"

namespace {

class StoryPlaythrough : public testing::TestWithParam<int> {};

TEST_P(StoryPlaythrough, TheBotPlaysTheLevelsStoryThroughToTheWin) {
    testing_support::TempFolder save;
    platform::RecordingAnalytics analytics;
    platform::Analytics::setCurrent(&analytics);
    {
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        core::Module::currentLevel(GetParam());
        core::Module::cr_Coin(0);
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        auto& bot = game.engine.createObject("PlayerBot").addComponent<app::PlayerBot>();
        ASSERT_TRUE(game.run.runUntil([&] { return bot.finished; }, 60 * 240));

        EXPECT_TRUE(bot.failures.empty()) << bot.failures.front();
        flow::GameController& controller = *flow::GameController::Instance;
        EXPECT_EQ(controller.currentState, core::GameState::Menu) << "the level was not won";
        flow::LevelController* level = controller.currentLevel.get();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->isWin);
        EXPECT_GE(level->dressedHeroine()->scoreChangeCloth(), ui::UIGamePlay::kScoreToPass)
            << "the heroine of the level that was won is the one dressed";
        // The story played holds the level's steps once, in a level a story handed over to too.
        EXPECT_EQ(level->storyController->storySteps.size(), controller.level.storySteps.size());
        EXPECT_EQ(level->storyStepIndex, int(level->storyController->storySteps.size())) << "the story stopped";
        // Every spoken step was asked for, and so reported.
        // Every spoken step was asked for, and so reported: a tap object with a choice after it
        // speaks after each of the two taps.
        for (const core::StoryStep& step : level->storyController->storySteps) {
            const std::string& key = step.storyDesc.idLocalize;
            if (key.empty()) continue;
            const std::string name = stories::StoryController::eventName(level->levelInfo.id, key);
            long times = 0;
            for (const auto& e : analytics.events) times += e.name == name;
            const stories::StoryTapObj* tap = level->storyController->storyTapObj.get();
            const bool twice = step.storyType == core::StoryType::TapToObj && tap && tap->isStorySecondTapEnalbe;
            // (A story that hands over to a level of its own plays its lines there once more.)
            if (twice)
                EXPECT_EQ(times, 2) << key;
            else
                EXPECT_GE(times, 1) << key;
        }
        // Where the story leaves the level and her: the made-up heroine is as big as the dressed
        // one on her place in the picture, the dressed one is back at her own size a little lower
        // on the screen.
        const float half = flow::GameController::kLevelBandHeight / 2;
        if (level->makeupCtrl) {
            EXPECT_FLOAT_EQ(level->object().position().y, half);
            EXPECT_NEAR(level->makeupCtrl->m_Character->object().lossyScale().x, level->char1Pos->lossyScale().x,
                        1e-4);
        } else {
            EXPECT_FLOAT_EQ(level->object().position().y, half - flow::LevelController::kDressedStoryDrop);
            EXPECT_FLOAT_EQ(level->dressedHeroine()->object().localScale().x, 1);
        }
    }
    platform::Analytics::setCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StoryPlaythrough, testing::Range(1, 7));

}  // namespace
