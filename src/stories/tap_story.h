// A tap that ends a scene: the player taps anywhere the button covers and the story goes on.
#pragma once

#include "platform/util/handle.h"
#include "stories/sub_story.h"

namespace ui {
class UIButton;
}

namespace stories {

class TapStory : public platform::ComponentOf<TapStory, SubStory> {
public:
    platform::Handle<ui::UIButton> btnTapClick;
    platform::Handle<platform::Object> parrent;

    // Arms the tap again each time, clearing the flag.
    void StartStory() override;

    const char* typeName() const override { return "TapStory"; }

private:
    void OnTap();
};

}  // namespace stories
