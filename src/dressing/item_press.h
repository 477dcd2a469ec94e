// How a press that starts on a book item reads. A quick horizontal stroke turns the page wherever
// it starts; a press held still, or dragged more up or down than across, takes the item (the hand
// picks it, or it unlocks); one let go before either is a tap.
#pragma once

#include "platform/util/math.h"

namespace dressing {

struct ItemPress {
    // A swipe travels this far, in units of the 1080 x 1920 layout ...
    static constexpr float kSwipeUnits = 60;
    // ... within this long of the press (and a press held this long takes the item) ...
    static constexpr double kDecideSeconds = 0.15;
    // ... no further than this off the horizontal.
    static constexpr float kSwipeDegrees = 30;
    // Travel in units that counts as the finger moving at all (below it the press is held still).
    static constexpr float kMoveUnits = 10;

    enum class Reading { Undecided, Swipe, Take };

    // `travel`: from the press to the finger now, in layout units; `seconds` since the press.
    static Reading read(platform::Vec2 travel, double seconds);
    // Layout units per screen pixel on a screen of `screen` pixels (the layout fitted inside it).
    static float unitsPerPixel(platform::Vec2 screen);
};

}  // namespace dressing
