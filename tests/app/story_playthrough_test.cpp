// Every shipped level played by the bot through the pointer alone: dressing (and make-up), then
// the story, step by step, to the win.
#include <gtest/gtest.h>

#include "dressing/character_controller.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "makeup/makeup_ctrl.h"
#include "stories/bubble_story.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "support/bot_playthrough.h"
#include "ui/ui_game_play.h"

namespace {

class StoryPlaythrough : public testing_support::BotPlaythrough, public testing::WithParamInterface<int> {
protected:
    // The stage's bubble that shows step `id`'s line, or null.
    const stories::BubbleStory* bubbleOf(const stories::StoryController& stage, int id) {
        for (const auto& bubble : stage.bubbleStories)
            if (bubble && bubble->id == id) return bubble.get();
        return nullptr;
    }
};

TEST_P(StoryPlaythrough, TheBotPlaysTheLevelsStoryThroughToTheWin) {
    startBot({.level = GetParam()});
    ASSERT_TRUE(playToTheEnd(240));

    EXPECT_EQ(firstFailure(), "");
    flow::GameController& controller = *flow::GameController::Instance;
    EXPECT_EQ(controller.currentState, core::GameState::Menu) << "the level was not won";
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(level()->isWin);
    EXPECT_GE(level()->dressedHeroine()->scoreChangeCloth(), ui::UIGamePlay::kScoreToPass)
        << "the heroine of the level that was won is the one dressed";
    const stories::StoryController& stage = *level()->storyController;
    // The story played holds the level's steps once, in a level a story handed over to too.
    EXPECT_EQ(stage.storySteps.size(), controller.level.storySteps.size());
    EXPECT_EQ(level()->storyStepIndex, int(stage.storySteps.size())) << "the story stopped";
    // Every spoken step was seen in its bubble and heard in its voice: a tap object with a choice
    // after it speaks after each of the two taps.
    for (const core::StoryStep& step : stage.storySteps) {
        const std::string& key = step.storyDesc.idLocalize;
        if (key.empty()) continue;
        const stories::BubbleStory* bubble = bubbleOf(stage, step.storyDesc.id);
        ASSERT_NE(bubble, nullptr) << key;
        // (A later line may have hidden it again where the two would meet; its typed line stays.)
        EXPECT_TRUE(bubble->bubbleTxt && !bubble->bubbleTxt->text.empty()) << key << ": its bubble never showed";
        const stories::StoryTapObj* tap = stage.storyTapObj.get();
        const bool twice = step.storyType == core::StoryType::TapToObj && tap && tap->isStorySecondTapEnalbe;
        // (A story that hands over to a level of its own plays its lines there once more.)
        if (twice)
            EXPECT_EQ(timesHeard(key), 2) << key;
        else
            EXPECT_GE(timesHeard(key), 1) << key;
    }
    // Where the story leaves the level and her: the made-up heroine is as big as the dressed
    // one on her place in the picture, the dressed one is back at her own size a little lower
    // on the screen.
    const float half = flow::GameController::kLevelBandHeight / 2;
    if (level()->makeupCtrl) {
        EXPECT_FLOAT_EQ(level()->object().position().y, half);
        EXPECT_NEAR(level()->makeupCtrl->m_Character->object().lossyScale().x, level()->char1Pos->lossyScale().x,
                    1e-4);
    } else {
        EXPECT_FLOAT_EQ(level()->object().position().y, half - flow::LevelController::kDressedStoryDrop);
        EXPECT_FLOAT_EQ(level()->dressedHeroine()->object().localScale().x, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StoryPlaythrough, testing::Range(1, 13));

}  // namespace
