// The heroine's half of a romantic pose: she steps up and leans in, and the moment ends a second
// later.
#pragma once

#include "platform/util/handle.h"
#include "platform/time/routine.h"
#include "stories/sub_story.h"

namespace stories {

class RomaticSubStory : public platform::ComponentOf<RomaticSubStory, SubStory> {
public:
    platform::Handle<platform::Object> trParentfemaleChar;
    platform::Handle<platform::Object> femaleChar;  // found at start

    void StartStory() override;

    const char* typeName() const override { return "RomaticSubStory"; }

private:
    platform::Routine ILean();
};

}  // namespace stories
