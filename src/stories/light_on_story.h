// A light switched on: its picture fades in and the moment ends when it is full.
#pragma once

#include "platform/util/handle.h"
#include "stories/sub_story.h"

namespace stories {

class LightOnStory : public platform::ComponentOf<LightOnStory, SubStory> {
public:
    static constexpr float kFadeSeconds = 1;

    platform::Handle<platform::Object> lightObj;

    void StartStory() override;

    const char* typeName() const override { return "LightOnStory"; }
};

}  // namespace stories
