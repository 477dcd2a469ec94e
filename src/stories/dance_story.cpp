/*
 * Runs the dance moment: it saves the partner's look, shows the slider and listens to it, while a
 * hint hand swipes in a second routine. The first slider value starts the sway and a timer; the
 * timer or a value of kEndValue leads to endDance, which marks the step done and puts slider and
 * hint away. run_ ties a listener to the start that added it.
 */
#include "stories/dance_story.h"

#include <memory>

#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "stories/story_reach.h"

namespace stories {

void DanceStory::StartStory() {
    ++run_;
    startRoutine(IDance());
    if (platform::Object* hand = storyHintHand()) {
        hand->setActive(true);
        CallCoroutineSwipeHint();
    }
}

void DanceStory::CallCoroutineSwipeHint() {
    // The old loop stops first, so that two never pull the same hand.
    stopRoutine(handTutSwipeCoroutine);
    handTutSwipeCoroutine = startRoutine(ISwipeHint());
}

platform::Routine DanceStory::IDance() {
    co_await platform::nextFrame();
    if (platform::Object* parent = trParentfemaleChar.get(); parent && parent->child(0))
        femaleChar = parent->child(0)->getComponent<dressing::CharacterController>();
    // RomaticStory::OnCreate dresses its partner from this same maleData, so the look must be
    // stored before that component is created.
    if (dressing::CharacterController* male = maleChar.get())
        if (core::GameManager* manager = core::GameManager::Instance.get()) {
            manager->SavedCharacterData.maleData = male->SaveToCharacter();
            manager->SavedCharacterData.SaveData();
        }
    co_await platform::nextFrame();
    platform::Slider* slider = slDancer.get();
    if (!slider) co_return;
    slider->object().setActive(true);
    // The run's own flag: however long the slider keeps moving, one dance per start.
    auto dancing = std::make_shared<bool>(false);
    // The listener stays on the slider and may outlive this component, hence the handle. After a
    // second start run_ is 2, and a listener holding 1 does nothing.
    const platform::Handle<DanceStory> self(this);
    const int run = run_;
    slider->onValueChanged.add([self, run, dancing](float value) {
        if (self && self->run_ == run) self->OnSlide(value, *dancing);
    });
}

void DanceStory::OnSlide(float value, bool& dancing) {
    // Tested before the dancing flag, since the end value usually comes after the sway has begun.
    // endDance can therefore run again when the timer fires, and must bear being repeated.
    if (value >= kEndValue) endDance();
    if (dancing) return;
    dancing = true;
    platform::Tweens& tweens = engine().tweens();
    for (const auto* dancer : {&maleChar, &femaleChar})
        if (dressing::CharacterController* c = dancer->get())
            tweens.punchRotation(c->object(), {0, 0, 15}, kDanceSeconds, 10, 1);
    const platform::Handle<DanceStory> self(this);
    tweens.delayedCall(kDanceSeconds, [self] {
        if (self) self->endDance();
    });
}

// The hint goes with the slider: once the slider is hidden nothing could reach 9 and end it.
void DanceStory::endDance() {
    isStepDone = true;
    if (platform::Slider* slider = slDancer.get()) slider->object().setActive(false);
    if (handTutSwipeCoroutine) {
        stopRoutine(handTutSwipeCoroutine);
        showStoryHintHand(false);
    }
}

// Loops until endDance stops it or the hand is gone. The hand is fetched anew after a wait,
// because a plain pointer would not tell that the object has been destroyed meanwhile.
platform::Routine DanceStory::ISwipeHint() {
    platform::Tweens& tweens = engine().tweens();
    for (;;) {
        platform::Object* hand = storyHintHand();
        if (!hand) co_return;
        hand->setActive(true);
        std::vector<platform::SkeletonView*> views;
        hand->getComponentsInChildren(views);
        if (!views.empty()) views.front()->setAnimation(0, "Slide", false);
        tweens.localMoveX(*hand, 200, 0.5f);
        // The swipe takes 0.5 s, which leaves the hand resting 0.25 s at the far end.
        co_await platform::waitSeconds(0.75);
        if (!(hand = storyHintHand())) co_return;
        // Back to the start in one jump; the next swipe begins once it has landed.
        auto back = std::make_shared<bool>(false);
        tweens.localMoveX(*hand, -200, 0).onComplete([back] { *back = true; });
        // (The wait captures a plain pointer: the routine's frame keeps `back` alive.)
        co_await platform::waitUntil([landed = back.get()] { return *landed || !storyHintHand(); });
    }
}

}  // namespace stories
