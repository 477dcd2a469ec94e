/*
 * Runs the make-up step from dirty face to coloured pen. Activation shows the dirt, cleaning hides
 * it, blocks the level briefly and opens the kit, and a tapped swatch then sends the hand for the
 * pen.
 */
#include "makeup/makeup_ctrl.h"

#include "dressing/character_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ports.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace makeup {

MakeupCtrl* MakeupCtrl::running() {
    MakeupCtrl* ctrl = Instance.get();
    return ctrl && ctrl->enabled() && ctrl->object().activeInHierarchy() ? ctrl : nullptr;
}

void MakeupCtrl::OnActivate() {
    // Reset on every activation, so a step entered again starts dirty.
    isUsedDirty = false;
    if (dressing::CharacterController* character = m_Character.get()) character->ShowFace_Dirty();
}

void MakeupCtrl::Action_CleanDirty() {
    isUsedDirty = true;
    if (dressing::CharacterController* character = m_Character.get()) character->HideFace_Dirty();
    // The kit slides in meanwhile; nothing is put back until the dirt has gone.
    setLevelBlocked(true);
    // The delayed call holds a handle instead of a raw pointer, so it can test whether the
    // controller still exists when it fires 1.5 seconds later.
    const platform::Handle<MakeupCtrl> self(this);
    engine().tweens().delayedCall(kCleanBlockSeconds, [self] {
        if (self) setLevelBlocked(false);
    });
    ShowMakeupKit();
}

void MakeupCtrl::ShowMakeupKit() {
    if (UIMakeUp* display = m_UIMakeup.get()) display->ShowMakeupKit();
}

void MakeupCtrl::Action_PickMascara(ColorMakeup& _color) {
    pickPen(_color);
}

void MakeupCtrl::Action_PickContouring(ColorMakeup& _color) {
    pickPen(_color);
}

void MakeupCtrl::pickPen(ColorMakeup& swatch) {
    HandCtrl* hand = HandCtrl::Instance.get();
    if (!hand || !penDrag) return;
    // Read before the call below, which may change objChild. With an empty hand this is false, so
    // a successful pick sets the sprite; with the pen already held it is true and the sprite is
    // left alone here.
    const bool wasHeld = hand->objChild == penDrag;
    hand->Action_SetPickPen(penDrag, &swatch.object());
    // A pen the hand has just taken up shows the swatch's colour.
    if (!wasHeld && hand->objChild == penDrag && swatch.sprPen)
        if (platform::Image* picture = penDrag->getComponent<platform::Image>()) picture->sprite = swatch.sprPen;
}

}  // namespace makeup
