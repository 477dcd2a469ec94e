// A small scripted moment inside a story (a dance, a kiss, a photo): the story starts it on its
// step and waits until it says it is done.
#pragma once

#include "platform/scene/component.h"

namespace stories {

class SubStory : public platform::Component {
public:
    bool isStepDone = false;

    // Starts the moment and returns at once; `isStepDone` turns true when it has played.
    virtual void StartStory() {}
};

}  // namespace stories
