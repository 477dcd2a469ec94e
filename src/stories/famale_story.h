// The hand-over to a second girl: the screen fades through, a nested level starts dressing her,
// and its story becomes the story that plays. It never says it is done; the nested level goes on.
#pragma once

#include "platform/util/handle.h"
#include "platform/time/routine.h"
#include "platform/scene/widgets.h"
#include "stories/sub_story.h"

namespace stories {

class StoryController;

class FamaleStory : public platform::ComponentOf<FamaleStory, SubStory> {
public:
    platform::Handle<platform::Object> levelController;  // the nested level's object
    platform::Handle<platform::Object> rectParent;
    platform::Handle<StoryController> objStoryStage;
    platform::Handle<platform::Image> imgFade;

    void StartStory() override;

    const char* typeName() const override { return "FamaleStory"; }

private:
    platform::Routine IHandOver();
};

}  // namespace stories
