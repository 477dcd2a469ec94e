/*
 * Turns cloth records into skins on the character's views. viewsOf maps a cloth type to its views,
 * and a stored outfit, a dropped item and a make-up record choose their target through it, except
 * for the body, which is a plain image. Drops and make-up end by reporting a count of equipped
 * slots as the step's result. SaveToCharacter reads the look back from the SlotAnim slots, not
 * from the views.
 */
#include "dressing/character_controller.h"
#include "audio/sound_manager.h"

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

// Null for a missing view as well as for one without a SlotAnim, so callers need a single test.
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

// The record is stored first because a Body entry takes its sprite from characterData.skinId, not
// from the entry. Entries apply in list order, so of two that dress the same view the later one
// shows.
void CharacterController::CallStart(const core::CharacterData& _data) {
    characterData = _data;
    for (const core::ClothData& cloth : _data.clothDatas) ChangeCharacterCloth(cloth);
}

// A type with one view leaves the second entry with both pointers null, and Body and None leave
// both entries so; callers must test before use. Mascara and contouring have a view but no
// skeleton list. The pointers are borrowed from this component, so use them within the call and do
// not keep them.
std::array<CharacterController::Worn, 2> CharacterController::viewsOf(CharacterCloth type) const {
    switch (type) {
        case CharacterCloth::Hair:
            return {{{slot_Hair_Under.get(), &slots_Hair_Under}, {slot_Hair_Top.get(), &slots_Hair_Top}}};
        case CharacterCloth::Eyes: return {{{slot_Eyes.get(), &slots_Eyes}}};
        case CharacterCloth::Pupil: return {{{slot_Pupil.get(), &slots_Pupil}}};
        case CharacterCloth::Mouth: return {{{slot_Mouth.get(), &slots_Mouth}}};
        case CharacterCloth::Coat: return {{{slot_Coat.get(), &slots_Coat}, {slot_CoatUnder.get(), &slots_CoatUnder}}};
        case CharacterCloth::Earings: return {{{slot_Earings.get(), &slots_Earings}}};
        case CharacterCloth::Necklace: return {{{slot_Neck_Lace.get(), &slots_Neck_Lace}}};
        case CharacterCloth::Dress:
            return {{{slot_Dress.get(), &slots_Dress}, {slot_DressUnder.get(), &slots_DressUnder}}};
        case CharacterCloth::Skirt: return {{{slot_Skirt.get(), &slots_Skirt}}};
        case CharacterCloth::Shirt: return {{{slot_Shirt.get(), &slots_Shirt}}};
        case CharacterCloth::Shoes: return {{{slot_Shoes.get(), &slots_Shoes}}};
        case CharacterCloth::Mascara: return {{{slot_Mascara.get(), nullptr}}};
        case CharacterCloth::Contouring: return {{{slot_Contouring.get(), nullptr}}};
        case CharacterCloth::Body:
        case CharacterCloth::None: break;
    }
    return {};
}

// Applies one stored record by skin name alone; unlike Action_Trigger it does not search the
// skeleton lists. For a type with two views, both get the skin and, where the type takes records,
// both slots get the record.
void CharacterController::ChangeCharacterCloth(const core::ClothData& _data) {
    const CharacterCloth type = _data.clothType;
    if (type == CharacterCloth::Body) {
        if (platform::Image* body = slot_body.get()) body->sprite = GetCharacterBodySkin("body" + characterData.skinId);
        return;
    }
    // Mascara is put on by the make-up step alone.
    if (type == CharacterCloth::Mascara) return;
    // Eyes and contouring are kept by their skin's name, the rest by the item's id; the face's
    // parts and the earrings take no record here.
    const bool byName = type == CharacterCloth::Eyes || type == CharacterCloth::Contouring;
    const bool takes = type != CharacterCloth::Eyes && type != CharacterCloth::Pupil &&
                       type != CharacterCloth::Mouth && type != CharacterCloth::Earings;
    for (const Worn& worn : viewsOf(type)) {
        if (!worn.view) continue;
        setSkinAndRebuild(worn.view, byName ? _data.clothName : _data.clothId);
        if (takes) slotTakes(worn.view, _data);
    }
}

// The first asset in list order that holds the skin wins. When none does, the view keeps its old
// asset and skin and is still returned, so a non-null result does not mean the skin was found.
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

// Matches the whole sprite name, so callers add the prefix: skin id "2" looks for "body2". An
// unknown name falls back to the first sprite, and an empty list gives null.
platform::AssetRef<platform::Sprite> CharacterController::GetCharacterBodySkin(const std::string& _id) const {
    for (const auto& sprite : bodyTypes)
        if (sprite && sprite->name() == _id) return sprite;
    return bodyTypes.empty() ? nullptr : bodyTypes.front();
}

// Puts the dropped item on, then runs one ending for every type, even those that change nothing:
// the item returns to its cell, the tutorial is told, and the step gets the score. The score comes
// last because it counts the slots just changed.
void CharacterController::Action_Trigger(ClothSlot& _cloth) {
    audio::playEffect(&audio::SoundManager::dropOn);
    const core::ClothData data = _cloth.clothData;
    const std::string& id = data.clothId;
    // Skirt and shirt take the dress off alike.
    auto separate = [&](SkeletonView* view, const SkeletonList& assets) {
        showObject(view);
        switchView(view, assets, id);
        // A dress and a skirt or shirt exclude each other. The dress views go to "dress-0" and
        // stop receiving touches, which the Dress case turns on again.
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
    const CharacterCloth type = data.clothType;
    const std::array<Worn, 2> worn = viewsOf(type);
    switch (type) {
        case CharacterCloth::Body:
            if (platform::Image* body = slot_body.get()) body->sprite = GetCharacterBodySkin("body" + id);
            break;
        case CharacterCloth::Hair:
        case CharacterCloth::Eyes:
        case CharacterCloth::Pupil:
        case CharacterCloth::Mouth:
        case CharacterCloth::Coat:
        case CharacterCloth::Earings:
        case CharacterCloth::Necklace:
        case CharacterCloth::Shoes:
            if (type == CharacterCloth::Coat)
                for (const Worn& w : worn) setTouches(w.view, true);
            if (type == CharacterCloth::Necklace) showObject(worn[0].view);
            // The test on skins is needed because a single-view type has a null list in its second
            // entry. Hair and coat switch both views, but only the first one's slot takes the
            // record.
            for (const Worn& w : worn)
                if (w.skins) switchView(w.view, *w.skins, id);
            // The face's parts keep no record of what was dropped on them.
            if (type != CharacterCloth::Eyes && type != CharacterCloth::Pupil && type != CharacterCloth::Mouth)
                slotTakes(worn[0].view, data);
            break;
        case CharacterCloth::Dress: {
            SkeletonView* dress = worn[0].view;
            if (!dress) break;
            dress->receivesTouches = true;
            switchView(dress, *worn[0].skins, id);
            slotTakes(dress, data);
            if (SkeletonView* under = worn[1].view) {
                under->receivesTouches = true;
                switchView(under, *worn[1].skins, id);
                slotTakes(under, data);
            }
            // The reverse of separate: putting on a dress sends both the skirt and the shirt back.
            slotBack(slot_Skirt.get());
            slotBack(slot_Shirt.get());
            setSkinAndRebuild(slot_Skirt.get(), "skirt-0");
            setSkinAndRebuild(slot_Shirt.get(), "shirt-0");
            break;
        }
        case CharacterCloth::Skirt:
        case CharacterCloth::Shirt:
            separate(worn[0].view, *worn[0].skins);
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

// Types outside the five listed leave view null, and only the score is reported. The skin goes by
// clothName, and the slot is asked for its effect but is not handed the record here.
void CharacterController::Action_TrigerMakeup(const core::ClothData& _data) {
    const CharacterCloth type = _data.clothType;
    const bool madeUp = type == CharacterCloth::Eyes || type == CharacterCloth::Pupil || type == CharacterCloth::Mouth ||
                        type == CharacterCloth::Mascara || type == CharacterCloth::Contouring;
    SkeletonView* view = madeUp ? viewsOf(type)[0].view : nullptr;
    if (view) {
        setSkinAndRebuild(view, _data.clothName);
        if (SlotAnim* slot = slotOf(view)) slot->ShowEffectEquipment();
    }
    core::Module::Action_Event_EndProcess(scoreMakeUpWin());
}

// Compares clothName with the skins on show in slotCloths; slotMakeups is not searched. SlotDrop
// hides its item when this is true.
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

// Each linked slot gives one record, equipped or not, with make-up before clothes. Only clothDatas
// is filled, so fields such as skinId keep their defaults.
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

// Resets the make-up slots and leaves slotCloths alone. The step is told 0 outright, without a
// recount.
void CharacterController::Action_Reset() {
    for (const auto& s : slotMakeups)
        if (s) s->Action_Reset();
    core::Module::Action_Event_EndProcess(0);
}

// Without a level, or when the level does not use face dirt, nothing is cleaned and the step hears
// nothing.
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

// The effect is requested while the object is still active; switching it off comes last.
void CharacterController::HideFace_Dirty() {
    SkeletonView* dirt = face_Dirty.get();
    if (!dirt) return;
    if (SlotAnim* slot = slotOf(dirt)) slot->ShowEffectEquipment();
    dirt->object().setActive(false);
}

}  // namespace dressing
