/*
 * Hands the story over in one timed routine: half a second's wait, half a second's fade to the
 * full image, then the nested level starts as the image fades out. The steps that level returns
 * replace those of the stage controller.
 */
#include "stories/famale_story.h"

#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "stories/story_reach.h"

namespace stories {

void FamaleStory::StartStory() {
    startRoutine(IHandOver());
}

platform::Routine FamaleStory::IHandOver() {
    platform::Tweens& tweens = engine().tweens();
    co_await platform::waitSeconds(0.5);
    if (platform::Object* rect = rectParent.get()) {
        rect->setAnchors({0, 0}, {1, 1});
        rect->setPivot({0.5f, 0.5f});
        rect->setOffsets({0, 0}, {0, 0});
    }
    if (platform::Image* fade = imgFade.get()) {
        fade->object().setActive(true);
        tweens.fade(*fade, 1, 0.5f);
    }
    co_await platform::waitSeconds(0.5);
    if (platform::Image* fade = imgFade.get()) {
        const platform::Handle<platform::Object> shown(&fade->object());
        tweens.fade(*fade, 0, 0.5f).onComplete([shown] { platform::setActive(shown, false); });
    }
    std::vector<core::StoryStep> steps;
    if (platform::Object* nested = levelController.get()) {
        if (StoryLevel* level = storyLevel())
            steps = level->startEmbeddedLevel(*nested);
        else
            platform::logWarning("FamaleStory: no level runs to hand the story over to");
    }
    // With no nested object or no running level the list is empty, and the stage's old steps are
    // still replaced by it.
    if (StoryController* stage = objStoryStage.get()) stage->storySteps = std::move(steps);
    // Outlasts the 0.5 s fade-out, so the stage jumps to x 1400 only after the image has gone.
    co_await platform::waitSeconds(0.6);
    if (StoryController* stage = objStoryStage.get()) tweens.localMoveX(stage->object(), 1400, 0);
}

}  // namespace stories
