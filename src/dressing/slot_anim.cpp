/*
 * Runs one slot of a character, from the item dropped on it to the tap that takes it off. OnStart
 * finds the view, the button and the character, and notes the starting skin. A dropped item
 * arrives in OnTriggerEnter, which passes it to the character; a tap goes to OnClickChangeDefault.
 * The slot holds two separate states, the view's skin and the record in clothData: isEquiped and
 * GetClothdata read the skin, while taking an item off tests the record, so code that changes one
 * has to think of the other.
 */
#include "dressing/slot_anim.h"
#include "audio/sound_manager.h"

#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "core/item_drag.h"
#include "dressing/dressing_ports.h"
#include "platform/scene/engine.h"
#include "platform/scene/physics.h"
#include "platform/scene/tween.h"
#include "ui/ui_button.h"

namespace dressing {

using core::CharacterCloth;

void setSkinAndRebuild(platform::SkeletonView* view, const std::string& name) {
    if (!view) return;
    // The name goes in before the rebuild, which is what makes the new skin show.
    view->skinName = name;
    view->initialize(true);
}

std::string SlotAnim::currentSkin() const {
    const platform::SkeletonView* view = slotAnim.get();
    return view ? view->skinName : std::string();
}

// Compares skins, not records. A slot that started without a view has an empty name on both sides
// and reads as not equipped.
bool SlotAnim::isEquiped() const {
    return currentSkin() != nameDefault;
}

core::ClothData SlotAnim::GetClothdata() const {
    core::ClothData data;
    // Id and name come from the skin now shown, while value and unlock come from the stored
    // record. Fields not set here, such as the coin price, keep their defaults.
    data.clothId = currentSkin();
    data.clothName = data.clothId;
    data.clothType = typeCloth;
    data.clothValue = clothData.clothValue;
    data.unlock = clothData.unlock;
    return data;
}

void SlotAnim::GetClothData(const core::ClothData& _data) {
    // Must come before the assignment: it announces clothData, which still holds the old item at
    // this point.
    SetSlotBack();
    clothData = _data;
    ShowEffectEquipment();
}

void SlotAnim::SetSlotBack() {
    core::Module::Action_Event_SlotBackClick(clothData);
}

void SlotAnim::Action_Reset() {
    // From here on the present skin counts as the bare one: isEquiped turns false and Action_Clean
    // returns to it.
    nameDefault = currentSkin();
}

void SlotAnim::Action_Clean() {
    setSkinAndRebuild(slotAnim.get(), nameDefault);
}

void SlotAnim::ShowEffectEquipment() {
    platform::SkeletonView* fx = fxEquipItem.get();
    if (!fx) return;
    fx->object().setActive(true);
    fx->setAnimation(0, "animation", false);
    // The delayed call keeps a handle, not the pointer, so it does nothing if the effect is
    // destroyed within the half second.
    platform::Handle<platform::SkeletonView> effect = fxEquipItem;
    engine().tweens().delayedCall(0.5f, [effect] {
        if (platform::SkeletonView* v = effect.get()) v->object().setActive(false);
    });
}

void SlotAnim::OnClickChangeDefault() {
    const LevelState* level = LevelState::port.get();
    const Carrier* hand = Carrier::port.get();
    // Taps are ignored once the level is won, in the make-up step and while the hand is blocked.
    // An unbound port blocks nothing.
    if ((level && (level->levelWon() || level->makeupStep())) || (hand && hand->blocked())) return;
    // Without a game controller the slot's own character stands for the level's.
    CharacterController* character = level ? level->levelCharacter() : nullptr;
    if (!character) character = characterController.get();

    // Takes the item off unless its record is already the bare look `bare`.
    auto takeOff = [this](const char* bare, platform::SkeletonView* second) {
        if (clothData.clothId == bare) return;
        audio::playEffect(&audio::SoundManager::takeOff);
        core::Module::Action_Event_OnSliderDecrease(clothData);
        setSkinAndRebuild(slotAnim.get(), bare);
        setSkinAndRebuild(second, bare);
    };
    switch (clothData.clothType) {
        case CharacterCloth::Hair: {
            // The hair goes back to the character's own: the second record of its outfit.
            if (!character || clothData.clothId == character->characterData.skinId) break;
            const auto& worn = character->characterData.clothDatas;
            // Index 1 is read below, so an outfit with fewer than two records leaves the hair as
            // it is.
            if (worn.size() < 2) break;  // no own hair to go back to
            audio::playEffect(&audio::SoundManager::takeOff);
            core::Module::Action_Event_OnSliderDecrease(clothData);
            std::string own = worn[1].clothName;
            setSkinAndRebuild(slotAnim.get(), own);
            setSkinAndRebuild(slotHairTop.get(), own);
            break;
        }
        case CharacterCloth::Coat:
            // Tested here as well as in takeOff, so a coat that is already bare keeps its touch
            // setting.
            if (clothData.clothId == "coat-0") break;
            if (slotAnim) slotAnim->receivesTouches = false;
            takeOff("coat-0", slotCoatUnder.get());
            break;
        case CharacterCloth::Dress:
            takeOff("dress-0", slotDressUnder.get());
            break;
        case CharacterCloth::Necklace:
            takeOff("necklace-0", nullptr);
            break;
        case CharacterCloth::Skirt:
            takeOff("skirt-0", nullptr);
            break;
        case CharacterCloth::Shirt:
            takeOff("shirt-0", nullptr);
            break;
        case CharacterCloth::Shoes:
            takeOff("shoes-0", nullptr);
            break;
        default:
            break;
    }
    // The breaks above lead here too, so tapping a bare slot still sends both events. The score is
    // 0 when no character was found.
    core::Module::Action_Event_SlotBackClick(clothData);
    core::Module::Action_Event_EndProcess(character ? character->scoreChangeCloth() : 0);
}

void SlotAnim::GetDataMainChar(const core::CharacterData& levelCharData) {
    // Only the record handed back by the next SetSlotBack depends on this; the story re-applies
    // every record right after, so the slot keeps the last one as it always has.
    switch (typeCloth) {
        case CharacterCloth::Dress:
        case CharacterCloth::Skirt:
        case CharacterCloth::Shirt:
        case CharacterCloth::Shoes:
            if (!levelCharData.clothDatas.empty()) clothData = levelCharData.clothDatas.back();
            break;
        default:
            break;
    }
}

void SlotAnim::OnStart() {
    // The view has to be found before currentSkin is read below, or nameDefault would be empty and
    // Action_Clean would ask for a skin without a name.
    slotAnim = object().getComponent<platform::SkeletonView>();
    slotBtn = object().getComponent<ui::UIButton>();
    if (ui::UIButton* button = slotBtn.get()) {
        platform::Handle<SlotAnim> self(this);
        button->SetUpEvent([self] {
            if (SlotAnim* slot = self.get()) slot->OnClickChangeDefault();
        });
    }
    characterController = object().getComponentInParent<CharacterController>();
    nameDefault = currentSkin();
}

void SlotAnim::OnTriggerEnter(platform::Collider& other) {
    if (levelWon()) return;
    platform::Object& thing = other.object();
    // Cleaning tools act on a slot of type None; on other slots they fall through to the layer
    // test below and are ignored.
    if (thing.layer() == kCleanToolLayer && typeCloth == CharacterCloth::None) {
        if (core::IClean* tool = thing.getComponent<core::IClean>()) tool->ActionClean();
        return;
    }
    if (thing.layer() != kClothItemLayer) return;
    // Only the running level's heroine is dressed: one left standing in a story that handed over
    // to a level of its own keeps what she wears.
    if (const LevelState* level = LevelState::port.get())
        if (const CharacterController* figure = characterController.get(); figure && !level->inRunningLevel(*figure))
            return;
    ClothSlot* item = thing.getComponent<ClothSlot>();
    if (!item || item->clothData.clothType != typeCloth) return;  // the hand keeps carrying it
    if (CharacterController* character = characterController.get()) character->Action_Trigger(*item);
    // The drop runs after the character has dealt with the item, and as this slot's routine.
    if (Carrier* hand = Carrier::port.get()) startRoutine(hand->dropItem());
}

}  // namespace dressing
