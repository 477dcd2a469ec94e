// The dressed character: a body image and a stack of skeleton views, one or two per cloth type.
// It applies a stored outfit, equips what the hand drops on it, applies make-up, counts the slots
// that differ from their starting look, and captures the look as a CharacterData record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/util/handle.h"
#include "platform/assets/skeleton_asset.h"
#include "platform/scene/skeleton_view.h"
#include "platform/assets/sprite.h"
#include "platform/scene/widgets.h"

namespace dressing {

class ClothSlot;
class SlotAnim;

using SkeletonList = std::vector<platform::AssetRef<platform::SkeletonAsset>>;

class CharacterController : public platform::ComponentOf<CharacterController> {
public:
    core::CharacterData characterData;
    platform::Handle<platform::Object> contentFace;
    platform::Handle<platform::Image> slot_body;
    std::vector<platform::AssetRef<platform::Sprite>> bodyTypes;
    platform::Handle<platform::SkeletonView> slot_Hair_Under, slot_Hair_Top, slot_Eyes, slot_Pupil,
        slot_Mouth, slot_Earings, slot_Neck_Lace, face_Dirty, slot_Mascara, slot_Contouring, slot_Dress,
        slot_DressUnder, slot_Coat, slot_CoatUnder, slot_Skirt, slot_Shirt, slot_Shoes;
    SkeletonList slots_Hair_Under, slots_Hair_Top, slots_Eyes, slots_Pupil, slots_Mouth, slots_Earings,
        slots_Neck_Lace, slots_Dress, slots_DressUnder, slots_Coat, slots_CoatUnder, slots_Skirt, slots_Shirt,
        slots_Shoes;
    std::vector<platform::Handle<SlotAnim>> slotMakeups;
    std::vector<platform::Handle<SlotAnim>> slotCloths;

    void CallStart(const core::CharacterData& _data);
    void ChangeCharacterCloth(const core::ClothData& _data);
    void Action_Trigger(ClothSlot& _cloth);
    void Action_TrigerMakeup(const core::ClothData& _data);
    platform::SkeletonView* CheckSkelData(const SkeletonList& _data, const std::string& name,
                                          platform::SkeletonView* _skel) const;
    platform::AssetRef<platform::Sprite> GetCharacterBodySkin(const std::string& _id) const;
    bool CheckCloth(const core::ClothData& _data) const;
    int scoreChangeCloth() const;
    int scoreMakeUpWin() const;
    core::CharacterData SaveToCharacter() const;
    void Action_Reset();
    void Action_Clean();
    void ShowFace_Dirty();
    void HideFace_Dirty();

    const char* typeName() const override { return "CharacterController"; }
    // "wears": the skin each of her slots shows, make-up and clothes.
    void dumpSeen(nlohmann::ordered_json& entry) const override;

private:
    // A view a cloth type dresses, with the skeletons it may switch to (none: its skin alone).
    struct Worn {
        platform::SkeletonView* view = nullptr;
        const SkeletonList* skins = nullptr;
    };
    // The one or two views of a cloth type, the one whose slot takes the record first.
    std::array<Worn, 2> viewsOf(core::CharacterCloth type) const;
    // CheckSkelData, then rebuild: the view takes the first asset holding the skin.
    void switchView(platform::SkeletonView* view, const SkeletonList& assets, const std::string& name) const;
};

// The change-cloth step's character; the step sequencer reads it.
class ChangeClothCtrl : public platform::ComponentOf<ChangeClothCtrl> {
public:
    platform::Handle<CharacterController> charac;
    const char* typeName() const override { return "ChangeClothCtrl"; }
};

}  // namespace dressing
