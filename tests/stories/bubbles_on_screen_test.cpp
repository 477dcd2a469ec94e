// Every speech bubble of the stories lies wholly on the screen, on phones of every shape and on a
// tablet, and none covers another. Boxes are what the balloon draws, as the state dump
// reports them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/ui_male_pick.h"
#include "platform/render/screen_boxes.h"
#include "stories/bubble_story.h"
#include "stories/story_controller.h"
#include "support/play_fixture.h"

namespace {

using platform::Vec2;

struct Shape {
    int level;
    Vec2 screen;
};

class BubblesOnScreen : public testing_support::PlayTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Opens the level at its book; a level that begins with the partner pick gets a partner first.
    void open(const Shape& shape) {
        if (shape.level != kPickLevel) return start(0, false, shape.level, shape.screen);
        start(0, true, shape.level, shape.screen);
        ASSERT_TRUE(run().runUntil([this] { return diaryNext().activeInHierarchy(); }, 60 * 10));
        tap(diaryNext());
        ASSERT_TRUE(run().runUntil([this] { return level() != nullptr; }, 60 * 5));
        runSeconds(0.3);
        std::vector<boot::UIMalePick*> picks;
        level()->object().getComponentsInChildren(picks);
        ASSERT_EQ(picks.size(), 1u);
        tap(picks.front()->btnChooseSkins[0]->object());
        ASSERT_TRUE(run().runUntil([&] { return picks.front()->isSwipeEnable; }, 60 * 3));
        const Vec2 from = onScreen(picks.front()->cardAnim->object());
        press(from, from + Vec2{-130, 0});
        ASSERT_TRUE(run().runUntil([this] { return level()->bookIsOpen(); }, 60 * 10));
        runSeconds(0.3);
    }
    static constexpr int kPickLevel = 6;
};

TEST_P(BubblesOnScreen, EveryBubbleOfTheStoryIsWhollyOnTheScreen) {
    const Shape shape = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(shape));
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 20));
    runSeconds(1);  // the picture settles
    stories::StoryController& story = *level()->storyController;
    ASSERT_FALSE(story.bubbleStories.empty());
    for (const auto& handle : story.bubbleStories) {
        stories::BubbleStory* bubble = handle.get();
        ASSERT_NE(bubble, nullptr);
        core::TextDescription line;
        line.id = bubble->id;
        line.descTxt = "A line as long as a bubble holds, to read.";
        bubble->CallStart(line);
        runSeconds(0.2);
        platform::ScreenBox box;
        ASSERT_TRUE(platform::drawnBox(*bubble->bubbleObj, platform::ownScreenBoxes(engine()), box));
        SCOPED_TRACE("bubble " + std::to_string(bubble->id) + " at [" + std::to_string(int(box.min.x)) + ", " +
                     std::to_string(int(box.min.y)) + ", " + std::to_string(int(box.size.x)) + ", " +
                     std::to_string(int(box.size.y)) + "]");
        EXPECT_GE(box.min.x, 0);
        EXPECT_GE(box.min.y, 0);
        EXPECT_LE(box.min.x + box.size.x, shape.screen.x);
        EXPECT_LE(box.min.y + box.size.y, shape.screen.y);
        // The lines stay up as the story goes on; where a new one would cover an earlier one, the
        // earlier goes, so no two shown bubbles overlap.
        std::vector<platform::ScreenBox> shown;
        for (const auto& other : story.bubbleStories)
            if (other && other->bubbleObj->activeInHierarchy() &&
                platform::drawnBox(*other->bubbleObj, platform::ownScreenBoxes(engine()), box))
                shown.push_back(box);
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const platform::ScreenBox &p = shown[a], &q = shown[b];
                EXPECT_FALSE(p.min.x < q.min.x + q.size.x && q.min.x < p.min.x + p.size.x &&
                             p.min.y < q.min.y + q.size.y && q.min.y < p.min.y + p.size.y)
                    << "two bubbles overlap";
            }
    }
}

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    return "level" + std::to_string(info.param.level) + "_" + std::to_string(int(info.param.screen.x)) + "x" +
           std::to_string(int(info.param.screen.y));
}

// Phones from narrow to tall, and a 4:3 tablet.
INSTANTIATE_TEST_SUITE_P(Levels, BubblesOnScreen,
                         ::testing::Values(Shape{2, {540, 960}}, Shape{2, {1080, 2400}}, Shape{2, {1536, 2048}},
                                           Shape{4, {1080, 1920}}, Shape{4, {1170, 2532}}, Shape{4, {1536, 2048}},
                                           Shape{5, {1080, 2400}}, Shape{5, {1536, 2048}}, Shape{6, {540, 960}},
                                           Shape{6, {1170, 2532}}),
                         shapeName);

}  // namespace
