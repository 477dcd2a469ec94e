// What the diary asks of the clothes above it, through a port (see platform/util/port.h); the level
// flow's ClothGifts offers it. Unbound, there are no clothes to give: the daily gift's seventh day
// pays coins alone.
#pragma once

#include "core/records.h"
#include "platform/util/port.h"

namespace ui {

class Wardrobe {
public:
    // Unlocks one item that otherwise takes a rewarded ad, saving the unlock list (inside the
    // caller's write); false when every such item is unlocked already.
    virtual bool giveRewardItem(core::ClothData& given) = 0;

    static inline platform::Port<Wardrobe> port;

protected:
    ~Wardrobe() = default;
};

}  // namespace ui
