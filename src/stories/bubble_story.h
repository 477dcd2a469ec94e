// A speech bubble of the story stage: it types one line while its voice clip plays.
#pragma once

#include "core/records.h"
#include "platform/util/handle.h"
#include "platform/scene/widgets.h"

namespace stories {

class BubbleStory : public platform::ComponentOf<BubbleStory> {
public:
    // The line's id, which is also the index of the story step whose time types it.
    int id = 0;
    platform::Handle<platform::Object> bubbleObj;
    platform::Handle<platform::Text> bubbleTxt;
    core::LocalizeSoundGame bubbleSound;

    // Shows `_desc` when it is this bubble's line; the bubble stays up after typing.
    void CallStart(const core::TextDescription& _desc);

    const char* typeName() const override { return "BubbleStory"; }
};

}  // namespace stories
