// What a small scripted moment reaches of the running level: the story stage's hint hand and the
// level's story animation. Each reads as null when the level has none (or no level runs).
#pragma once

#include "platform/scene/object.h"
#include "platform/scene/skeleton_view.h"
#include "stories/story_controller.h"
#include "stories/story_ports.h"

namespace stories {

inline StoryController* storyStage() {
    StoryLevel* level = storyLevel();
    return level ? level->storyStage() : nullptr;
}

inline platform::Object* storyHintHand() {
    StoryController* stage = storyStage();
    return stage ? stage->handTut.get() : nullptr;
}

inline void showStoryHintHand(bool shown) {
    if (platform::Object* hand = storyHintHand()) hand->setActive(shown);
}

inline platform::SkeletonView* storyAnimation() {
    StoryLevel* level = storyLevel();
    return level ? level->storySkeleton() : nullptr;
}

}  // namespace stories
