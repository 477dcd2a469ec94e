/*
 * Plays the pose of two leaning characters. OnCreate dresses the partner from the saved data;
 * StartStory finds the heroine and arms both the button and a timer. Either one leads to
 * startEnding, whose routine leans the pair and then sets isStepDone.
 */
#include "stories/romatic_story.h"

#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "ui/ui_button.h"

namespace stories {

void RomaticStory::OnCreate() {
    dressing::CharacterController* male = maleChar.get();
    core::GameManager* manager = core::GameManager::Instance.get();
    if (male && manager) male->CallStart(manager->SavedCharacterData.maleData);
}

void RomaticStory::StartStory() {
    const platform::Handle<RomaticStory> self(this);
    if (ui::UIButton* button = btnClick.get())
        button->SetUpEvent([self] {
            if (self) self->startEnding();
        });
    // Cleared first, so a heroine from an earlier start is not kept when none is found now.
    femaleChar = {};
    if (platform::Object* parent = trParentFamale.get(); parent && parent->child(0)) {
        std::vector<dressing::CharacterController*> found;
        parent->child(0)->getComponentsInChildren(found);
        if (!found.empty()) femaleChar = found.front();
    }
    engine().tweens().delayedCall(kUntappedSeconds, [self] {
        // A tap within the three seconds has set endingStarted_, and the timer then does nothing.
        if (self && !self->endingStarted_) self->startEnding();
    });
}

// Every tap leans them again; the first ending to finish ends the moment.
void RomaticStory::startEnding() {
    endingStarted_ = true;
    coroEndGame = startRoutine(IEndGame());
}

platform::Routine RomaticStory::IEndGame() {
    platform::Tweens& tweens = engine().tweens();
    if (dressing::CharacterController* male = maleChar.get())
        tweens.localRotate(male->object(), {0, 0, 20}, 1);
    if (dressing::CharacterController* female = femaleChar.get())
        tweens.localRotate(female->object(), {0, 0, -20}, 1);
    // The lean takes the first second and the pose is held for the next; untapped, the step is
    // done about 5 s after the start.
    co_await platform::waitSeconds(1);
    co_await platform::waitSeconds(1);
    co_await platform::nextFrame();
    isStepDone = true;
}

}  // namespace stories
