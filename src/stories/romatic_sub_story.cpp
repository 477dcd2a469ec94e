/*
 * Moves and tilts the first child of the given parent in one timed routine, then marks the step
 * done.
 */
#include "stories/romatic_sub_story.h"

#include "platform/scene/engine.h"
#include "platform/scene/tween.h"

namespace stories {

void RomaticSubStory::StartStory() {
    startRoutine(ILean());
}

platform::Routine RomaticSubStory::ILean() {
    co_await platform::waitSeconds(0.5);
    co_await platform::nextFrame();
    platform::Object* parent = trParentfemaleChar.get();
    femaleChar = parent ? parent->child(0) : nullptr;
    if (platform::Object* her = femaleChar.get()) {
        engine().tweens().localMove(*her, {100, 300, 0}, 0.5f);
        engine().tweens().localRotate(*her, {0, 0, 15}, 0.5f);
    }
    // The tweens take half of this second. The step ends even when no child was found.
    co_await platform::waitSeconds(1);
    isStepDone = true;
}

}  // namespace stories
