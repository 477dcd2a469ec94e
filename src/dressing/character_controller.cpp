#include "dressing/character_controller.h"

#include "core/module.h"
#include "dressing/cloth_slot.h"
#include "dressing/dressing_ports.h"
#include "dressing/slot_anim.h"
#include "platform/util/json.h"
#include "ui/tutorial_hints.h"

namespace dressing {

using core::CharacterCloth;
using platform::SkeletonView;

namespace {

SlotAnim* slotOf(SkeletonView* view) {
    return view ? view->object().getComponent<SlotAnim>() : nullptr;
}

// The slot on `view` takes the record; a view without one (a template fault) is skipped.
void slotTakes(SkeletonView* view, const core::ClothData& data) {
    if (SlotAnim* slot = slotOf(view)) slot->GetClothData(data);
}

void slotBack(SkeletonView* view) {
    if (SlotAnim* slot = slotOf(view)) slot->SetSlotBack();
}

void showObject(SkeletonView* view) {
    if (view) view->object().setActive(true);
}

void setTouches(SkeletonView* view, bool on) {
    if (view) view->receivesTouches = on;
}

int countEquipped(const std::vector<platform::Handle<SlotAnim>>& slots) {
    int n = 0;
    for (const auto& s : slots)
        if (s && s->isEquiped()) ++n;
    return n;
}

}  // namespace

void CharacterController::CallStart(const core::CharacterData& _data) {
    characterData = _data;
    for (const core::ClothData& cloth : _data.clothDatas) ChangeCharacterCloth(cloth);
}

void CharacterController::ChangeCharacterCloth(const core::ClothData& _data) {
    // Rebuilds the view with `skin`; its slot takes the record when `takes`.
    auto apply = [&_data](SkeletonView* view, const std::string& skin, bool takes) {
        if (!view) return;
        setSkinAndRebuild(view, skin);
        if (takes) slotTakes(view, _data);
    };
    switch (_data.clothType) {
        case CharacterCloth::Body:
            if (platform::Image* body = slot_body.get())
                body->sprite = GetCharacterBodySkin("body" + characterData.skinId);
            break;
        case CharacterCloth::Hair:
            apply(slot_Hair_Under.get(), _data.clothId, true);
            apply(slot_Hair_Top.get(), _data.clothId, true);
            break;
        case CharacterCloth::Eyes:
            apply(slot_Eyes.get(), _data.clothName, false);
            break;
        case CharacterCloth::Pupil:
            apply(slot_Pupil.get(), _data.clothId, false);
            break;
        case CharacterCloth::Mouth:
            apply(slot_Mouth.get(), _data.clothId, false);
            break;
        case CharacterCloth::Coat:
            apply(slot_Coat.get(), _data.clothId, true);
            apply(slot_CoatUnder.get(), _data.clothId, true);
            break;
        case CharacterCloth::Earings:
            apply(slot_Earings.get(), _data.clothId, false);
            break;
        case CharacterCloth::Necklace:
            apply(slot_Neck_Lace.get(), _data.clothId, true);
            break;
        case CharacterCloth::Dress:
            apply(slot_Dress.get(), _data.clothId, true);
            apply(slot_DressUnder.get(), _data.clothId, true);
            break;
        case CharacterCloth::Skirt:
            apply(slot_Skirt.get(), _data.clothId, true);
            break;
        case CharacterCloth::Shirt:
            apply(slot_Shirt.get(), _data.clothId, true);
            break;
        case CharacterCloth::Shoes:
            apply(slot_Shoes.get(), _data.clothId, true);
            break;
        case CharacterCloth::Contouring:
            apply(slot_Contouring.get(), _data.clothName, true);
            break;
        case CharacterCloth::None:
        case CharacterCloth::Mascara:
            break;
    }
}

SkeletonView* CharacterController::CheckSkelData(const SkeletonList& _data, const std::string& name,
                                                 SkeletonView* _skel) const {
    if (!_skel) return _skel;
    for (const auto& asset : _data) {
        if (asset && asset->hasSkin(name)) {
            _skel->asset = asset;
            _skel->skinName = name;
            break;
        }
    }
    return _skel;
}

void CharacterController::switchView(SkeletonView* view, const SkeletonList& assets,
                                     const std::string& name) const {
    if (SkeletonView* v = CheckSkelData(assets, name, view)) v->initialize(true);
}

platform::AssetRef<platform::Sprite> CharacterController::GetCharacterBodySkin(const std::string& _id) const {
    for (const auto& sprite : bodyTypes)
        if (sprite && sprite->name() == _id) return sprite;
    return bodyTypes.empty() ? nullptr : bodyTypes.front();
}

void CharacterController::Action_Trigger(ClothSlot& _cloth) {
    const core::ClothData data = _cloth.clothData;
    const std::string& id = data.clothId;
    // Skirt and shirt take the dress off alike.
    auto separate = [&](SkeletonView* view, const SkeletonList& assets) {
        showObject(view);
        switchView(view, assets, id);
        if (SkeletonView* dress = slot_Dress.get()) {
            dress->receivesTouches = false;
            setSkinAndRebuild(dress, "dress-0");
            if (SkeletonView* under = slot_DressUnder.get()) {
                under->receivesTouches = false;
                slotBack(under);
                setSkinAndRebuild(under, "dress-0");
            }
        }
        slotTakes(view, data);
    };
    switch (data.clothType) {
        case CharacterCloth::Body:
            if (platform::Image* body = slot_body.get()) body->sprite = GetCharacterBodySkin("body" + id);
            break;
        case CharacterCloth::Hair:
            switchView(slot_Hair_Under.get(), slots_Hair_Under, id);
            switchView(slot_Hair_Top.get(), slots_Hair_Top, id);
            slotTakes(slot_Hair_Under.get(), data);
            break;
        case CharacterCloth::Eyes:
            switchView(slot_Eyes.get(), slots_Eyes, id);
            break;
        case CharacterCloth::Pupil:
            switchView(slot_Pupil.get(), slots_Pupil, id);
            break;
        case CharacterCloth::Mouth:
            switchView(slot_Mouth.get(), slots_Mouth, id);
            break;
        case CharacterCloth::Coat:
            setTouches(slot_Coat.get(), true);
            setTouches(slot_CoatUnder.get(), true);
            switchView(slot_Coat.get(), slots_Coat, id);
            switchView(slot_CoatUnder.get(), slots_CoatUnder, id);
            slotTakes(slot_Coat.get(), data);
            break;
        case CharacterCloth::Earings:
            switchView(slot_Earings.get(), slots_Earings, id);
            slotTakes(slot_Earings.get(), data);
            break;
        case CharacterCloth::Necklace:
            showObject(slot_Neck_Lace.get());
            switchView(slot_Neck_Lace.get(), slots_Neck_Lace, id);
            slotTakes(slot_Neck_Lace.get(), data);
            break;
        case CharacterCloth::Dress: {
            SkeletonView* dress = slot_Dress.get();
            if (!dress) break;
            dress->receivesTouches = true;
            switchView(dress, slots_Dress, id);
            slotTakes(dress, data);
            if (SkeletonView* under = slot_DressUnder.get()) {
                under->receivesTouches = true;
                switchView(under, slots_DressUnder, id);
                slotTakes(under, data);
            }
            slotBack(slot_Skirt.get());
            slotBack(slot_Shirt.get());
            setSkinAndRebuild(slot_Skirt.get(), "skirt-0");
            setSkinAndRebuild(slot_Shirt.get(), "shirt-0");
            break;
        }
        case CharacterCloth::Skirt:
            separate(slot_Skirt.get(), slots_Skirt);
            break;
        case CharacterCloth::Shirt:
            separate(slot_Shirt.get(), slots_Shirt);
            break;
        case CharacterCloth::Shoes:
            switchView(slot_Shoes.get(), slots_Shoes, id);
            slotTakes(slot_Shoes.get(), data);
            break;
        case CharacterCloth::None:
        case CharacterCloth::Mascara:
        case CharacterCloth::Contouring:
            break;
    }
    _cloth.BackToBase();
    ui::TutorialHints::ofScene().touchDone();
    core::Module::Action_Event_EndProcess(scoreChangeCloth());
}

void CharacterController::Action_TrigerMakeup(const core::ClothData& _data) {
    SkeletonView* view = nullptr;
    switch (_data.clothType) {
        case CharacterCloth::Eyes:
            view = slot_Eyes.get();
            break;
        case CharacterCloth::Pupil:
            view = slot_Pupil.get();
            break;
        case CharacterCloth::Mouth:
            view = slot_Mouth.get();
            break;
        case CharacterCloth::Mascara:
            view = slot_Mascara.get();
            break;
        case CharacterCloth::Contouring:
            view = slot_Contouring.get();
            break;
        default:
            break;
    }
    if (view) {
        setSkinAndRebuild(view, _data.clothName);
        if (SlotAnim* slot = slotOf(view)) slot->ShowEffectEquipment();
    }
    core::Module::Action_Event_EndProcess(scoreMakeUpWin());
}

bool CharacterController::CheckCloth(const core::ClothData& _data) const {
    for (const auto& s : slotCloths)
        if (s && s->slotAnim && s->slotAnim->skinName == _data.clothName) return true;
    return false;
}

int CharacterController::scoreChangeCloth() const {
    return countEquipped(slotCloths);
}

int CharacterController::scoreMakeUpWin() const {
    return countEquipped(slotMakeups);
}

core::CharacterData CharacterController::SaveToCharacter() const {
    core::CharacterData saved;
    for (const auto* list : {&slotMakeups, &slotCloths})
        for (const auto& s : *list)
            if (s) saved.clothDatas.push_back(s->GetClothdata());
    return saved;
}

void CharacterController::dumpSeen(platform::Json& entry) const {
    platform::Json wears = platform::Json::array();
    for (const core::ClothData& worn : SaveToCharacter().clothDatas)
        if (!worn.clothId.empty()) wears.push_back(worn.clothId);
    entry["wears"] = std::move(wears);
}

void CharacterController::Action_Reset() {
    for (const auto& s : slotMakeups)
        if (s) s->Action_Reset();
    core::Module::Action_Event_EndProcess(0);
}

void CharacterController::Action_Clean() {
    const LevelState* level = LevelState::port.get();
    if (!level || !level->faceDirtUsed()) return;
    for (const auto& s : slotMakeups)
        if (s) s->Action_Clean();
    core::Module::Action_Event_EndProcess(0);
}

void CharacterController::ShowFace_Dirty() {
    showObject(face_Dirty.get());
}

void CharacterController::HideFace_Dirty() {
    SkeletonView* dirt = face_Dirty.get();
    if (!dirt) return;
    if (SlotAnim* slot = slotOf(dirt)) slot->ShowEffectEquipment();
    dirt->object().setActive(false);
}

}  // namespace dressing
