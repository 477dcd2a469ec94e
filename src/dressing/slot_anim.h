// One slot of a character: it sits on a SkeletonView, remembers the item it wears and the skin it
// started with, lets the player tap the item off, and takes the items the hand drops on it.
#pragma once

#include <string>

#include "core/enums.h"
#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"

namespace ui {
class UIButton;
}

namespace dressing {

class CharacterController;

class SlotAnim : public platform::ComponentOf<SlotAnim> {
public:
    // Layers of the things that touch a slot (scene set-up).
    static constexpr int kCleanToolLayer = 6;
    static constexpr int kClothItemLayer = 8;

    core::CharacterCloth typeCloth = core::CharacterCloth::None;
    core::ClothData clothData;
    platform::Handle<CharacterController> characterController;  // found among the parents on start
    platform::Handle<platform::SkeletonView> fxEquipItem;       // optional
    platform::Handle<platform::SkeletonView> slotAnim;          // on this object; found on start
    platform::Handle<platform::SkeletonView> slotHairTop;
    platform::Handle<platform::SkeletonView> slotDressUnder;
    platform::Handle<platform::SkeletonView> slotCoatUnder;
    platform::Handle<ui::UIButton> slotBtn;  // on this object, if any; found on start
    std::string nameDefault;

    bool isEquiped() const;
    core::ClothData GetClothdata() const;
    void GetClothData(const core::ClothData& _data);
    void SetSlotBack();
    void Action_Reset();
    void Action_Clean();
    void ShowEffectEquipment();
    void OnClickChangeDefault();
    void GetDataMainChar(const core::CharacterData& levelCharData);

    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;
    const char* typeName() const override { return "SlotAnim"; }

private:
    std::string currentSkin() const;
};

// Gives `view` the skin `name` and rebuilds it; an absent view is skipped.
void setSkinAndRebuild(platform::SkeletonView* view, const std::string& name);

}  // namespace dressing
