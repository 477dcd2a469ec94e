// The clothes the game gives away: the daily gift's seventh day unlocks the first item of the
// catalogue's pages that otherwise takes a rewarded ad and is not unlocked yet (ui::Wardrobe).
#pragma once

#include "platform/scene/component.h"
#include "ui/closet_ports.h"

namespace flow {

class ClothGifts : public platform::ComponentOf<ClothGifts>, public ui::Wardrobe {
public:
    bool giveRewardItem(core::ClothData& given) override;

    void OnCreate() override;
    const char* typeName() const override { return "ClothGifts"; }
};

}  // namespace flow
