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

    // Keeps the shown balloon wholly on the screen, however wide the screen is: it slides in from
    // the edge it would cross, so its tail still leans toward its speaker.
    void OnLateTick() override;

    // Clear space kept between a balloon and the screen's edge, in screen pixels.
    static constexpr float kEdgeMargin = 12;

    const char* typeName() const override { return "BubbleStory"; }

private:
    // The shown balloon's rectangle in pointer units (origin at the bottom left); false when hidden.
    bool balloonOnScreen(platform::Rect& out) const;
    // A line just shown hides the earlier balloons it would cover: one line to read at a time
    // where they meet.
    void hideCoveredBubbles();
    platform::Vec2 slid_{};  // how far the balloon has been slid from its authored place
    bool justShown_ = false;
};

}  // namespace stories
