// Halloween: a door to knock at; the knock ends the moment.
#pragma once

#include "platform/util/handle.h"
#include "stories/sub_story.h"

namespace ui {
class UIButton;
}

namespace stories {

class HalloweenStory : public platform::ComponentOf<HalloweenStory, SubStory> {
public:
    platform::Handle<ui::UIButton> doorBtn;

    void StartStory() override;
    void OnClickDoor();

    const char* typeName() const override { return "HalloweenStory"; }
};

}  // namespace stories
