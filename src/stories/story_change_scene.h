// The slide from a story's first picture to its second, while the hand lifts the heroine.
#pragma once

#include "platform/scene/component.h"
#include "platform/util/handle.h"
#include "platform/time/routine.h"

namespace stories {

class StoryChangeScene : public platform::ComponentOf<StoryChangeScene> {
public:
    platform::Handle<platform::Object> char1Pos;
    platform::Handle<platform::Object> maleChar;
    platform::Handle<platform::Object> male1Pos;
    platform::Handle<platform::Object> story1;
    platform::Handle<platform::Object> objMove;
    platform::Handle<platform::Object> movePos;
    platform::Handle<platform::Object> story;
    bool isDoneChangeScene = false;

    void CallStart();

    const char* typeName() const override { return "StoryChangeScene"; }

private:
    void slide();
    void sceneChanged();
};

}  // namespace stories
