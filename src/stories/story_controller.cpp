/*
 * Runs the story stage's dialogue lines and the background tap that wins the level.
 * ShowBubbleDialog reports a line, looks up its text and starts the matching bubbles from the
 * lookup's callback. ShowDialogAfterTap arms the button, whose click crossfades the two image
 * lists and, after a delay, tells the running level that the story is won.
 */
#include "stories/story_controller.h"

#include "platform/services/analytics.h"
#include "platform/scene/engine.h"
#include "platform/content/localization.h"
#include "platform/scene/tween.h"
#include "stories/bubble_story.h"
#include "stories/story_ports.h"
#include "ui/ui_button.h"

namespace stories {

namespace {
constexpr float kFadeSeconds = 1;
// As long as the fade, so the win is reported about when the images have finished changing.
constexpr float kWinAfterTapSeconds = 1;
}  // namespace

// Level "3" and line "hello" give "complete_story_3_hello".
std::string StoryController::eventName(const std::string& levelIndex, const std::string& idLocalize) {
    return "complete_story_" + levelIndex + "_" + idLocalize;
}

void StoryController::ShowBubbleDialog(const std::string& levelIndex, const core::TextDescription& _desc) {
    platform::Analytics::current().logEvent(eventName(levelIndex, _desc.idLocalize));
    platform::Localization* texts = platform::Localization::current();
    // The event above is logged even when there are no texts to show.
    if (!texts) return;
    const platform::Handle<StoryController> self(this);
    // The description is captured by value because the caller's reference may be gone when the
    // text arrives; mutable lets the text be written into that copy.
    texts->lookup("story" + levelIndex, _desc.idLocalize, [self, desc = _desc](const std::string& line) mutable {
        StoryController* story = self.get();
        if (!story) return;
        desc.descTxt = line;
        // The step keeps its text, as long as it is still the step that asked.
        for (core::StoryStep& step : story->storySteps)
            if (step.storyDesc.id == desc.id && step.storyDesc.idLocalize == desc.idLocalize)
                step.storyDesc.descTxt = line;
        // The step has stored even an empty line by now; only the bubbles are skipped.
        if (desc.descTxt.empty() || desc.idLocalize.empty()) return;
        for (const platform::Handle<BubbleStory>& bubble : story->bubbleStories)
            if (BubbleStory* b = bubble.get(); b && b->id == desc.id) b->CallStart(desc);
    });
}

void StoryController::ShowDialogAfterTap() {
    // Stays false from arming until the click, so a waiting caller sees this tap and not an
    // earlier one.
    isTap = false;
    if (ui::UIButton* button = tapBtn.get()) {
        const platform::Handle<StoryController> self(this);
        button->SetUpEvent([self] {
            if (StoryController* story = self.get()) story->OnClickFadeImage();
        });
    }
}

void StoryController::OnClickFadeImage() {
    isTap = true;
    platform::setActive(handTut, false);
    for (const platform::Handle<platform::Image>& image : hideObjs)
        if (platform::Image* i = image.get()) engine().tweens().fade(*i, 0, kFadeSeconds);
    for (const platform::Handle<platform::Image>& image : showObjs)
        if (platform::Image* i = image.get()) engine().tweens().fade(*i, 1, kFadeSeconds);
    // Bound to this stage: a level that has gone by then is not won by it.
    engine().tweens().delayedCall(kWinAfterTapSeconds, [self = platform::Handle<StoryController>(this)] {
        if (!self) return;
        if (StoryLevel* level = storyLevel()) level->setStoryWon();
    });
}

}  // namespace stories
