// Level 2's dance: the slider's note knob answers wherever it is drawn, its left half too, which
// hangs past the end of the track while the dance has not begun.
#include <gtest/gtest.h>

#include "platform/scene/widgets.h"
#include "stories/dance_story.h"
#include "stories/story_controller.h"
#include "support/play_fixture.h"

namespace {

using platform::Vec2;

class DanceSlider : public testing_support::PlayTest {};

TEST_F(DanceSlider, ADragFromAnyPartOfTheKnobMovesIt) {
    // Points of the knob (its own units, 110 wide): the left edge, the middle, the right edge.
    for (float x : {-45.0f, 0.0f, 45.0f}) {
        SCOPED_TRACE(testing::Message() << "from " << x << " of the knob");
        start(0, false, 2);
        ASSERT_TRUE(dressAndGoOn());
        auto* dance = dynamic_cast<stories::DanceStory*>(level()->storyController->subStory.get());
        ASSERT_NE(dance, nullptr);
        platform::Slider& slider = *dance->slDancer;
        ASSERT_TRUE(run().runUntil([&] { return slider.object().activeInHierarchy(); }, 60 * 30));
        runSeconds(0.5);
        const platform::Object& knob = *slider.handle;
        const Vec2 from = onScreen(knob, {x, 0});
        const Vec2 before = onScreen(knob);
        press(from, from + Vec2{200, 0}, 20);
        EXPECT_GT(slider.value(), 0) << "the slider did not hear the press";
        EXPECT_GT(onScreen(knob).x, before.x + 100) << "the knob stayed put";
        session.reset();
    }
}

}  // namespace
