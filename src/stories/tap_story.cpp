/*
 * Ends a scene on a tap: StartStory lowers isStepDone, shows the hint hand and arms the button,
 * and OnTap raises the flag and hides the hand again.
 */
#include "stories/tap_story.h"

#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "stories/story_reach.h"
#include "ui/ui_button.h"

namespace stories {

void TapStory::StartStory() {
    isStepDone = false;
    showStoryHintHand(true);
    if (platform::Object* p = parrent.get(); p && p->child(0))
        engine().tweens().localRotate(*p->child(0), {0, 0, 0}, 0.5f);
    if (ui::UIButton* button = btnTapClick.get()) {
        const platform::Handle<TapStory> self(this);
        button->SetUpEvent([self] {
            if (self) self->OnTap();
        });
    }
}

void TapStory::OnTap() {
    isStepDone = true;
    showStoryHintHand(false);
}

}  // namespace stories
