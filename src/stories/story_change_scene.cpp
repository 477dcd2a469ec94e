/*
 * Slides a story from one picture to the next while the hand carries the made-up character.
 * CallStart passes the slide to the hand's pick-up routine as a callback, or runs it directly when
 * the hand, character or carry is absent. The slide starts the tweens, and the end of the
 * picture's tween leads to sceneChanged, which raises isDoneChangeScene. Each delayed step holds a
 * Handle to this component and does nothing once it has gone.
 */
#include "stories/story_change_scene.h"

#include "dressing/character_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ports.h"
#include "platform/scene/engine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/tween.h"
#include "stories/story_controller.h"
#include "stories/story_ports.h"
#include "stories/story_reach.h"

namespace stories {

namespace {
// The carry flag drops at 1.5 s, halfway through the 3 s slide.
constexpr float kLetGoSeconds = 1.5f;
constexpr float kSlideSeconds = 3;
constexpr float kSlideTo = -1800;
}  // namespace

void StoryChangeScene::CallStart() {
    StoryLevel* level = storyLevel();
    makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
    dressing::CharacterController* madeUp = level ? level->madeUpCharacter() : nullptr;
    // HandCarry is an interface here, so this cast is null when the object behind it is no
    // Component; the slide then runs without the hand.
    auto* carry = level ? dynamic_cast<platform::Component*>(level->storyCarry()) : nullptr;
    const platform::Handle<StoryChangeScene> self(this);
    auto slideOn = [self] {
        if (StoryChangeScene* change = self.get()) change->slide();
    };
    // Without the hand or the character the pictures still change.
    if (!hand || !madeUp || !carry) {
        slideOn();
        return;
    }
    startRoutine(hand->Action_PickChar(&madeUp->object(), carry, slideOn));
}

void StoryChangeScene::slide() {
    // Bound to this piece: the carry of a level that came after it is not its to end.
    engine().tweens().delayedCall(kLetGoSeconds, [self = platform::Handle<StoryChangeScene>(this)] {
        if (!self) return;
        if (StoryLevel* level = storyLevel())
            if (makeup::HandCarry* carry = level->storyCarry()) carry->setCarrying(false);
    });
    if (platform::Object* traveller = objMove.get()) {
        traveller->setParent(movePos.get(), true);
        // Zero is the new parent's own origin, so the flight ends exactly on movePos.
        engine().tweens().localMove(*traveller, platform::Vec3{}, kSlideSeconds);
    }
    platform::Object* picture = story.get();
    // With no picture there is no tween to complete, so the end is reached from here; otherwise
    // isDoneChangeScene would stay false.
    if (!picture) {
        sceneChanged();
        return;
    }
    const platform::Handle<StoryChangeScene> self(this);
    engine().tweens().localMoveX(*picture, kSlideTo, kSlideSeconds).onComplete([self] {
        if (StoryChangeScene* change = self.get()) change->sceneChanged();
    });
}

void StoryChangeScene::sceneChanged() {
    isDoneChangeScene = true;
    platform::setActive(story1, false);
    if (StoryController* stage = storyStage()) platform::setActive(stage->bg1, false);
    if (platform::SkeletonView* skel = storyAnimation()) skel->setAnimation(0, "Step02", false);
}

}  // namespace stories
