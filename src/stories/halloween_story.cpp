#include "stories/halloween_story.h"

#include "stories/story_reach.h"
#include "ui/ui_button.h"

namespace stories {

void HalloweenStory::StartStory() {
    if (ui::UIButton* door = doorBtn.get()) {
        const platform::Handle<HalloweenStory> self(this);
        door->SetUpEvent([self] {
            if (self) self->OnClickDoor();
        });
    }
    showStoryHintHand(true);
}

void HalloweenStory::OnClickDoor() {
    isStepDone = true;
    if (ui::UIButton* door = doorBtn.get()) door->object().setActive(false);
    // The hint pointed at the door; with the door gone it would point at nothing.
    showStoryHintHand(false);
}

}  // namespace stories
