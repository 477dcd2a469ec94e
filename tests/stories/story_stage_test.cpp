// The story stage of the shipped levels, played with a finger: the carry into the picture, the
// bubbles with their voices, the steps that wait on the player, and the flight to the diary.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "platform/device/audio.h"
#include "platform/scene/camera.h"
#include "platform/scene/tween.h"
#include "stories/bubble_story.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "support/play_fixture.h"
#include "ui/ui_button.h"

namespace {

using core::StoryType;

class StoryStage : public testing_support::PlayTest {
protected:
    void SetUp() override { platform::AudioDevice::setCurrent(&sounds); }
    void TearDown() override { platform::AudioDevice::setCurrent(nullptr); }

    stories::StoryController& story() { return *level()->storyController; }
    // Into the story: dressed, the next button, the carry; true once the first step plays.
    bool enterStory() {
        if (!dressAndGoOn()) return false;
        return run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 20);
    }
    bool won() { return flow::GameController::Instance->currentState == core::GameState::Menu; }
    long heard(const std::string& clip) const {
        long n = 0;
        for (const auto& r : sounds.records())
            if (r.action == platform::RecordingAudioDevice::Action::Start && r.clip == clip) ++n;
        return n;
    }
    long reported(const std::string& key) const {
        const std::string name = stories::StoryController::eventName(level()->levelInfo.id, key);
        long n = 0;
        for (const auto& e : analytics.events) n += e.name == name;
        return n;
    }
    std::string bubbleText(int id) {
        for (const auto& b : story().bubbleStories)
            if (b && b->id == id) return b->bubbleObj->activeSelf() ? b->bubbleTxt->text : "(hidden)";
        return "(none)";
    }

    platform::RecordingAudioDevice sounds;
};

TEST_F(StoryStage, TheDressedHeroineIsCarriedIntoThePictureWhoseFirstLineIsTypedAndVoiced) {
    start();
    ASSERT_TRUE(enterStory());
    // The level settles a little below the middle; she stands on her place in the picture.
    EXPECT_FLOAT_EQ(level()->object().position().y, flow::GameController::kLevelBandHeight / 2 - 80);
    EXPECT_EQ(heroine().object().parent(), level()->char1Pos.get());
    EXPECT_FLOAT_EQ(heroine().object().localScale().x, 1);
    EXPECT_FALSE(display().object().activeSelf());
    EXPECT_FALSE(level()->isMovingHand) << "the hand let go";

    // Step 0 speaks: the line types over its time and its voice plays once.
    const core::StoryStep& first = story().storySteps[0];
    ASSERT_EQ(first.storyType, StoryType::ShowDialog);
    runSeconds(first.timeShow + 0.1);
    EXPECT_EQ(bubbleText(0), "What a sunny day for a picnic in the park!");
    EXPECT_EQ(heard("Sound/EngConversation/story_01_1"), 1);
    EXPECT_EQ(reported("story_01_1"), 1);
    EXPECT_EQ(bubbleText(1), "(hidden)") << "a later line waits for its step";
}

TEST_F(StoryStage, AStepThatWaitsForTheFingerWaitsAsLongAsItTakes) {
    start();
    ASSERT_TRUE(enterStory());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex == 1; }, 60 * 10));
    ASSERT_EQ(story().storySteps[1].storyType, StoryType::TapToObj);
    runSeconds(10);
    EXPECT_EQ(level()->storyStepIndex, 1);
    EXPECT_EQ(bubbleText(1), "(hidden)");

    // The basket goes to the blanket; the line follows its arrival.
    stories::StoryTapObj& basket = *story().storyTapObj;
    tap(basket.tapObj1->object());
    runSeconds(2.1);
    EXPECT_TRUE(basket.isFirstTap);
    EXPECT_EQ(basket.firstObjMove->parent(), basket.movePosition.get());
    runSeconds(story().storySteps[1].timeShow);
    EXPECT_EQ(bubbleText(1), "Sandwiches, strawberries and lemonade. Yum!");
    EXPECT_FALSE(story().handTut) << "the hint hand went with the first tap";

    // The background tap: the clouds fade out and the sun in.
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex == 2; }, 60 * 5));
    tap(story().tapBtn->object());
    runSeconds(1.1);
    EXPECT_TRUE(story().isTap);
    EXPECT_FLOAT_EQ(story().hideObjs[0]->color.a, 0);
    EXPECT_FLOAT_EQ(story().showObjs[0]->color.a, 1);
}

TEST_F(StoryStage, AChoiceAfterTheTapStopsOnlyTheStorysOwnTweensAndSpeaksTheLineAgain) {
    start();
    // The basket asks for a choice after it: the butterfly, which sends the sun to the blanket.
    stories::StoryTapObj& basket = *story().storyTapObj;
    ui::UIButton& butterfly =
        *find("World/LevelBand/Level_01/StoryStage/ButterflyPerch/Butterfly")->getComponent<ui::UIButton>();
    platform::Object& sun = story().showObjs[0]->object();
    basket.isStorySecondTapEnalbe = true;
    basket.chooseObjs = {&butterfly};
    basket.objMoves = {&sun};
    basket.movePosition2 = basket.movePosition;
    ASSERT_TRUE(enterStory());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex == 1; }, 60 * 10));
    tap(basket.tapObj1->object());
    runSeconds(2.2);
    ASSERT_TRUE(basket.isFirstTap);
    EXPECT_EQ(reported("story_01_2"), 1);
    EXPECT_EQ(level()->storyStepIndex, 1) << "the step waits for the choice";

    // Something else of the game is still moving when the choice is made.
    platform::TweenRef elsewhere = engine().tweens().localMoveY(*find("World/Hints"), 300, 10);
    runSeconds(0.3);
    tap(butterfly.object());
    const platform::Vec3 still = butterfly.object().localScale();
    runSeconds(0.5);
    EXPECT_EQ(butterfly.object().localScale(), still) << "the choice stops pulsing";
    EXPECT_TRUE(elsewhere.active()) << "a tween that is not the story's runs on";
    tap(butterfly.object());  // a second choice is ignored
    runSeconds(1.6);
    EXPECT_TRUE(basket.isSecondTap);
    EXPECT_EQ(sun.parent(), basket.movePosition2.get());
    EXPECT_EQ(reported("story_01_2"), 2);
    runSeconds(story().storySteps[1].timeShow + 0.1);
    EXPECT_EQ(bubbleText(1), "Sandwiches, strawberries and lemonade. Yum!") << "typed again";
}

TEST_F(StoryStage, AnEmptyStoryFliesToTheDiaryAtOnceAndWins) {
    start();
    story().storySteps.clear();
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex == 0; }, 60 * 20));
    runSeconds(1.1);
    EXPECT_TRUE(won());
    EXPECT_TRUE(level()->isWin);
}

TEST_F(StoryStage, StepsWhosePieceIsMissingPauseAndTheStoryGoesOn) {
    start();
    // A picture with none of the pieces these steps play with.
    story().storyTapObj.reset();
    story().storyChangeScene.reset();
    story().subStory.reset();
    story().subStory2.reset();
    story().tapBtn.reset();
    story().storySteps.clear();
    for (StoryType type : {StoryType::None, StoryType::TapBG, StoryType::TapToObj, StoryType::NextStoryScene, StoryType::SubStory1,
                           StoryType::SubStory2, StoryType::SubCharMale, StoryType::SubCharFemale}) {
        core::StoryStep step;
        step.storyType = type;
        step.timeShow = 0;
        step.storyDesc.id = int(story().storySteps.size());
        story().storySteps.push_back(step);
    }
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex == 0; }, 60 * 20));
    // Eight pauses of half a second, then the flight of a second.
    runSeconds(8 * 0.5 - 0.2);
    EXPECT_FALSE(won());
    runSeconds(1.5);
    EXPECT_TRUE(won());
}

TEST_F(StoryStage, BubblesShowTheLinesOfTheirIdAndAnUntimedIdStillShows) {
    start();
    stories::StoryController& stage = story();
    // A second bubble of id 0.
    platform::Object& first = stage.bubbleStories[0]->object();
    stage.bubbleStories.push_back(
        engine().instantiate(first, first.parent()).getComponent<stories::BubbleStory>());
    core::TextDescription line{0, "", "story_01_1"};
    stage.ShowBubbleDialog("01", line);
    runSeconds(3.2);
    int shown = 0;
    for (const auto& b : stage.bubbleStories) {
        if (!b->bubbleObj->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(b->id, 0);
        EXPECT_EQ(b->bubbleTxt->text, "What a sunny day for a picnic in the park!");
    }
    EXPECT_EQ(shown, 2) << "both bubbles of id 0, and only they";

    // An id past the level's steps: typed at a reader's pace instead of reading past the list.
    stage.bubbleStories[1]->id = 99;
    core::TextDescription stray{99, "", "story_01_5"};
    stage.ShowBubbleDialog("01", stray);
    runSeconds(2.2);
    EXPECT_EQ(stage.bubbleStories[1]->bubbleTxt->text, "This is the best picnic ever.");
    // No such entry: no bubble, and no voice.
    core::TextDescription missing{2, "", "story_01_nothing"};
    stage.ShowBubbleDialog("01", missing);
    runSeconds(3);
    EXPECT_EQ(bubbleText(2), "(hidden)");
}

TEST_F(StoryStage, OnATabletThePictureRestsAboveTheDiaryAnchorSmaller) {
    struct Case {
        platform::Vec2 screen;
        float scale, rise;
    };
    for (const Case& c : {Case{{1080, 1920}, 1, 0}, Case{{1536, 2048}, 1, 0}, Case{{1600, 1920}, 0.9f, 200}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        session.reset();
        start();
        engine().setScreenSize(c.screen);
        story().storySteps.clear();
        ASSERT_TRUE(dressAndGoOn());
        ASSERT_TRUE(run().runUntil([this] { return won(); }, 60 * 30));
        platform::Object& picture = story().object();
        const ui::UIController* root = ui::UIController::Instance.get();
        const platform::Vec3 anchor = root && root->storyMovePos ? root->storyMovePos->position()
                                                                 : level()->object().position();
        EXPECT_NEAR(picture.position().y, anchor.y + c.rise, 0.5);
        EXPECT_NEAR(picture.localScale().x, c.scale, 1e-4);
    }
}

}  // namespace
