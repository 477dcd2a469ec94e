/*
 * Enters six dressing component types in the shared component registry, pairing a type name with
 * the class and a field name with a pointer to the member that holds it. The work is one chain of
 * calls per type, run from the initialiser of a local static, so a repeated call to the function
 * adds nothing. The strings are the names the registry gets, and they are separate from the C++
 * names: renaming a member leaves its string as it was.
 */
#include "dressing/dressing_components.h"

#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"

namespace dressing {

void registerDressingComponents() {
    // The language runs this initialiser on the first call and skips it later, even if two threads
    // arrive together, so the types are not added twice.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        using C = CharacterController;
        // The strings copy the members' spelling, odd ones such as "slot_Earings" included. Most
        // worn parts come as a slot_ field and a matching slots_ field, so a new part of that kind
        // needs both lines here.
        r.add<C>("CharacterController")
            .field("characterData", &C::characterData)
            .field("contentFace", &C::contentFace)
            .field("slot_body", &C::slot_body)
            .field("bodyTypes", &C::bodyTypes)
            .field("slot_Hair_Under", &C::slot_Hair_Under)
            .field("slot_Hair_Top", &C::slot_Hair_Top)
            .field("slot_Eyes", &C::slot_Eyes)
            .field("slot_Pupil", &C::slot_Pupil)
            .field("slot_Mouth", &C::slot_Mouth)
            .field("slot_Earings", &C::slot_Earings)
            .field("slot_Neck_Lace", &C::slot_Neck_Lace)
            .field("face_Dirty", &C::face_Dirty)
            .field("slot_Mascara", &C::slot_Mascara)
            .field("slot_Contouring", &C::slot_Contouring)
            .field("slot_Dress", &C::slot_Dress)
            .field("slot_DressUnder", &C::slot_DressUnder)
            .field("slot_Coat", &C::slot_Coat)
            .field("slot_CoatUnder", &C::slot_CoatUnder)
            .field("slot_Skirt", &C::slot_Skirt)
            .field("slot_Shirt", &C::slot_Shirt)
            .field("slot_Shoes", &C::slot_Shoes)
            .field("slots_Hair_Under", &C::slots_Hair_Under)
            .field("slots_Hair_Top", &C::slots_Hair_Top)
            .field("slots_Eyes", &C::slots_Eyes)
            .field("slots_Pupil", &C::slots_Pupil)
            .field("slots_Mouth", &C::slots_Mouth)
            .field("slots_Earings", &C::slots_Earings)
            .field("slots_Neck_Lace", &C::slots_Neck_Lace)
            .field("slots_Dress", &C::slots_Dress)
            .field("slots_DressUnder", &C::slots_DressUnder)
            .field("slots_Coat", &C::slots_Coat)
            .field("slots_CoatUnder", &C::slots_CoatUnder)
            .field("slots_Skirt", &C::slots_Skirt)
            .field("slots_Shirt", &C::slots_Shirt)
            .field("slots_Shoes", &C::slots_Shoes)
            .field("slotMakeups", &C::slotMakeups)
            .field("slotCloths", &C::slotCloths);
        r.add<ChangeClothCtrl>("ChangeClothCtrl").field("charac", &ChangeClothCtrl::charac);
        // slotAnim, slotBtn, characterController and nameDefault are left out because
        // SlotAnim::OnStart fills them from the scene.
        r.add<SlotAnim>("SlotAnim")
            .field("typeCloth", &SlotAnim::typeCloth)
            .field("clothData", &SlotAnim::clothData)
            .field("fxEquipItem", &SlotAnim::fxEquipItem)
            .field("slotHairTop", &SlotAnim::slotHairTop)
            .field("slotDressUnder", &SlotAnim::slotDressUnder)
            .field("slotCoatUnder", &SlotAnim::slotCoatUnder);
        r.add<ClothSlot>("ClothSlot")
            .field("clothData", &ClothSlot::clothData)
            .field("coinUnlock", &ClothSlot::coinUnlock)
            .field("coinText", &ClothSlot::coinText)
            .field("rewardUnlock", &ClothSlot::rewardUnlock);
        r.add<SlotDrop>("SlotDrop").field("clothData", &SlotDrop::clothData).field("clothSlot", &SlotDrop::clothSlot);
        r.add<ZoomInZoomOut>("ZoomInZoomOut")
            .field("transforms", &ZoomInZoomOut::transforms)
            .field("vlZoomIn", &ZoomInZoomOut::vlZoomIn)
            .field("vlZoomOut", &ZoomInZoomOut::vlZoomOut);
        // The value carries no meaning; it gives the static something to hold.
        return true;
    }();
    (void)once;
}

}  // namespace dressing
