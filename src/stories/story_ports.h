// What the story stage asks of the level flow above it, through a port (see platform/util/port.h).
// Unbound, no level runs: there is no outfit, no story animation and nothing to win.
#pragma once

#include <vector>

#include "core/records.h"
#include "platform/util/port.h"

namespace platform {
class Object;
class SkeletonView;
}  // namespace platform

namespace dressing {
class CharacterController;
}

namespace makeup {
class HandCarry;
}

namespace stories {

class StoryController;

// The running level as its story sees it; the game controller offers it.
class StoryLevel {
public:
    // The record of the level that runs (a bubble's typing time is read from its steps).
    virtual const core::LevelInfo* storyLevelInfo() const = 0;
    // The look the level plays with: the made-up one once the story stage has begun.
    virtual const core::CharacterData* storyOutfit() const = 0;
    // The level's story animation, its story stage and the make-up step's character; null when the
    // level has none.
    virtual platform::SkeletonView* storySkeleton() const = 0;
    virtual StoryController* storyStage() const = 0;
    virtual dressing::CharacterController* madeUpCharacter() const = 0;
    // The level's carry flag, which the hand follows while it carries a story object.
    virtual makeup::HandCarry* storyCarry() = 0;
    virtual void setStoryWon() = 0;
    // A level sequencer embedded in the story (a second girl to dress): it becomes the running
    // level and starts; the answer is its catalogue record's story steps.
    virtual std::vector<core::StoryStep> startEmbeddedLevel(platform::Object& levelObject) = 0;

    static inline platform::Port<StoryLevel> port;

protected:
    ~StoryLevel() = default;
};

inline StoryLevel* storyLevel() { return StoryLevel::port.get(); }

}  // namespace stories
