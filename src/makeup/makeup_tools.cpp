/*
 * Moves the make-up tools between their stands and the hand, and decides what a tap, a drag or a
 * finished stroke does to them. Tools note their parent and position at start and are put back to
 * exactly those, so nothing may move them before OnStart. A tap on a lipstick or lens stand goes
 * out as an event of core::Module, and its listeners send the other tools home. HandCtrl::objChild
 * decides whether a cleaning tool or a lens still counts as carried. The stands' colliders are off
 * on activation and come on only after a tool has been chosen.
 */
#include "makeup/makeup_tools.h"
#include "audio/sound_manager.h"

#include <vector>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/slot_anim.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "platform/scene/engine.h"
#include "platform/util/geometry2d.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"

namespace makeup {

using platform::Handle;
using platform::Vec3;

namespace {

HandCtrl* hand() {
    return HandCtrl::Instance.get();
}

// Compares addresses, so another tool of the same kind does not count. Without a hand nothing is
// carried.
bool carries(const platform::Object& tool) {
    const HandCtrl* h = hand();
    return h && h->objChild.get() == &tool;
}

// A button on `o` runs `action` when clicked.
template <class T>
void onClick(T& self, void (T::*action)()) {
    // An object without a UIButton is left unwired. The handler keeps a handle instead of `self`,
    // so a click after the component is gone does nothing.
    if (ui::UIButton* button = self.object().template getComponent<ui::UIButton>()) {
        const Handle<T> me(&self);
        button->SetUpEvent([me, action] {
            if (T* t = me.get()) (t->*action)();
        });
    }
}

dressing::CharacterController* faceOwner() {
    MakeupCtrl* ctrl = MakeupCtrl::Instance.get();
    return ctrl ? ctrl->m_Character.get() : nullptr;
}

}  // namespace

// The cream and the sponge

void SlotClean::OnStart() {
    mainCamera = engine().mainCamera();
    posBase = object().position();
    parentBase = object().parent();
    platform::setActive(handTut, true);
}

// isUsed stays set while the tool is out, so a second drag on it is ignored. A busy or blocked
// hand refuses before the flag is set, which leaves a later drag free to succeed.
void SlotClean::OnDragBegin(const platform::PointerEvent&) {
    HandCtrl* h = hand();
    if (isUsed || !h || h->isDraging() || h->isBlock) return;
    isUsed = true;
    platform::setActive(handTut, false);
    h->Action_SetPickCream(&object());
}

void SlotClean::OnDragEnd(const platform::PointerEvent&) {
    const platform::Object* stand = parentBase.get();
    // Released 120 units from the stand the tool stays in the hand; at exactly 100 it goes home.
    // With no stand to measure from, the distance test is skipped.
    if (stand && platform::distance(object().position(), stand->position()) > kBackToStand) return;
    if (!carries(object())) return;
    platform::logDebug("End Drag");
    putBack();
    isUsed = false;
    hand()->ClearAll();
}

void SlotClean::ActionEndDrag() {
    if (!carries(object())) return;
    putBack();
    isUsed = false;
    hand()->ClearAll();
}

void SlotClean::ActionClean() {
    HandCtrl* h = hand();
    // The face and the dirt may both report the touch; one application is enough.
    if (!h || h->isBlock || !carries(object())) return;
    const Handle<SlotClean> self(this);
    const bool cream = type == core::TYPE_CLEAN::CREAM;
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get())
        sound->PlayAudioClip(sound->cleanSound(type));
    // The cream goes on over the dirt while the hand rubs it in.
    if (dressing::CharacterController* character = faceOwner(); cream && character)
        dressing::setSkinAndRebuild(character->face_Dirty.get(), kCreamSkin);
    // The hand's routine gets the finishing step as a callback, which reaches the tool through a
    // handle: a tool destroyed meanwhile is skipped.
    h->crHandDoing = h->startRoutine(h->IMakeup([self, cream] {
        if (SlotClean* tool = self.get()) cream ? tool->creamDone() : tool->spongeDone();
    }));
}

void SlotClean::putBack() {
    platform::Object* stand = parentBase.get();
    // The parent is changed before scale and position are written, so the change of parent cannot
    // disturb the restored values.
    object().setParent(stand, true);
    object().setLocalScale(Vec3::one());
    object().setPosition(posBase);
    object().setAsFirstSibling();
}

// Unlike the sponge, the cream serves once: isUsed stays true, so OnDragBegin refuses another
// pick, and the component is switched off.
void SlotClean::creamDone() {
    putBack();
    if (MakeupCtrl* ctrl = MakeupCtrl::Instance.get()) ctrl->Action_CleanDirty();
    setEnabled(false);
    if (dressing::CharacterController* character = faceOwner()) character->Action_Reset();
    if (HandCtrl* h = hand()) h->ClearAll();
}

void SlotClean::spongeDone() {
    putBack();
    if (dressing::CharacterController* character = faceOwner()) character->Action_Clean();
    if (HandCtrl* h = hand()) h->ClearAll();
    isUsed = false;
}

// The pen and its swatches

void PenDrag::OnStart() {
    posBase = object().position();
    parentBase = object().parent();
}

// Each activation overwrites the controller's pen, so of several pens the one activated last is
// left there.
void PenDrag::OnActivate() {
    if (MakeupCtrl* ctrl = MakeupCtrl::Instance.get()) ctrl->penDrag = &object();
}

void PenDrag::ActionEndDrag() {
    object().setParent(parentBase.get(), true);
    object().setPosition(posBase);
    object().setLocalEulerAngles(Vec3{});
}

void PenDrag::ActionDrag(Vec3 pos) {
    object().setPosition(pos);
}

void ColorMakeup::OnStart() {
    onClick(*this, &ColorMakeup::Action_btnClick);
}

void ColorMakeup::Action_btnClick() {
    MakeupCtrl* ctrl = MakeupCtrl::Instance.get();
    if (!ctrl) return;
    // Only contouring and mascara swatches call for the pen; a tap on a swatch of another type
    // does nothing.
    switch (clothData.clothType) {
        case core::CharacterCloth::Contouring:
            ctrl->Action_PickContouring(*this);
            break;
        case core::CharacterCloth::Mascara:
            ctrl->Action_PickMascara(*this);
            break;
        default:
            break;
    }
}

void ColorMakeup::GenerateData() {
    // Without an image or a sprite the record keeps the name it already has.
    if (const platform::Image* image = object().getComponent<platform::Image>(); image && image->sprite)
        clothData.clothName = image->sprite->name();
}

// Lipsticks and lenses

void StandTool::takePlace(platform::Object& o) {
    // Must run while the tool rests on its stand: called with the tool in the hand, it would
    // record the hand's place as home.
    trParrent = o.parent();
    posBase = o.position();
    scaleBase = o.localScale();
}

void StandTool::ActionEndDrag() {
    platform::Object& o = self();
    o.setParent(trParrent.get(), true);
    o.setPosition(posBase);
    o.setLocalEulerAngles(Vec3{});
    o.setLocalScale(scaleBase);
    o.setSiblingIndex(1);
}

// With lenses A, B and C active, choosing B sends A and C home and leaves B alone, since each
// listener compares itself with the chosen one.
void SlotLen::OnActivate() {
    const Handle<SlotLen> self(this);
    subscription_ = core::Module::Event_SlotLen_Check.add([self](SlotLen& chosen) {
        if (SlotLen* lens = self.get(); lens && lens != &chosen) lens->ActionEndDrag();
    });
}

void SlotLen::OnDeactivate() {
    core::Module::Event_SlotLen_Check.remove(subscription_);
    subscription_ = 0;
}

// The stands

void BaseLip::OnActivate() {
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(false);
}

void BaseLip::OnStart() {
    onClick(*this, &BaseLip::Action_btnSelect);
}

// The stand does not act on its own tap: Page_Lipstick hears the event, calls Action_SelectLip()
// on this stand and Action_ReturnBase() on the others.
void BaseLip::Action_btnSelect() {
    core::Module::Action_Event_BaselipClick(*this);
}

void BaseLip::Action_SelectLip() {
    HandCtrl* h = hand();
    // Tested before anything moves, so a blocked hand cannot leave a cap raised over a lipstick
    // that was not picked.
    if (!h || h->isBlock) return;
    if (platform::Object* cap = lip_up.get()) engine().tweens().localMoveY(*cap, kCapUp, 0.3f);
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(true);
    if (SlotLipstick* lipstick = lipDrag.get()) h->Action_SetPickLipstick(&lipstick->object());
}

void BaseLip::Action_ReturnBase() {
    if (SlotLipstick* lipstick = lipDrag.get()) lipstick->ActionEndDrag();  // closes the cap
}

void BaseLip::closeCap() {
    if (platform::Object* cap = lip_up.get()) engine().tweens().localMoveY(*cap, kCapDown, 0.1f);
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(false);
}

// A lipstick put back, after use or when another is chosen: its cap would otherwise stay raised,
// hanging over the case as if the lipstick floated there.
void SlotLipstick::ActionEndDrag() {
    StandTool::ActionEndDrag();
    if (platform::Object* stand = trParrent.get())
        if (BaseLip* base = stand->getComponent<BaseLip>()) base->closeCap();
}

// Moves the cap alone: the collider and the hand are untouched, so the lipstick is shown but not
// picked.
void BaseLip::Open_SelectLip() {
    if (platform::Object* cap = lip_up.get()) engine().tweens().localMoveY(*cap, kCapUp, 0.3f);
}

void BaseLip::Action_Reset() {
    if (platform::Object* cap = lip_up.get()) {
        // A raise still running would go on moving the cap after it is set down here, so it is
        // stopped first.
        engine().tweens().kill(*cap);
        Vec3 at = cap->localPosition();
        at.y = kCapDown;
        cap->setLocalPosition(at);
    }
}

void BaseLen::OnActivate() {
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(false);
}

void BaseLen::OnStart() {
    onClick(*this, &BaseLen::Action_btnSelect);
}

void BaseLen::Action_btnSelect() {
    SlotLen* lens = itemDrag.get();
    if (!lens) return;
    // The other lenses are told before the hand is given this one.
    core::Module::Action_Event_SlotLen_Check(*lens);
    if (HandCtrl* h = hand()) h->Action_SetPickLen(&lens->object());
    startRoutine(armReturn(++armRun_));
}

// `run` is the value of armRun_ at the tap. If run 1 is still waiting when a second tap starts run
// 2, run 1 sees 2 != 1 and ends without touching the collider.
platform::Routine BaseLen::armReturn(std::uint64_t run) {
    co_await platform::waitSeconds(kColliderDelay);
    // Gone home some other way (another lens chosen, the page turned): nothing to take back.
    auto carried = [this] {
        const HandCtrl* h = hand();
        const SlotLen* lens = itemDrag.get();
        return h && lens && h->objChild.get() == &lens->object();
    };
    co_await platform::waitUntil([this, run, carried] { return armRun_ != run || !carried() || !toolOverStand(); });
    // The wait above ends for three reasons, and only the hand having left the stand may switch
    // the box on, so the other two are ruled out again.
    if (armRun_ != run || !carried()) co_return;
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(true);
}

// Whether any part of the hand (with what it carries) still touches the stand's box: switched
// on then, the box would take the tool back at once.
bool BaseLen::toolOverStand() const {
    const platform::BoxCollider* box = boxCollider2D.get();
    const HandCtrl* h = hand();
    // Answering false lets the wait in armReturn() end when there is no box or hand, where true
    // would hold it up.
    if (!box || !h) return false;
    const platform::Shape stand = box->worldShape();
    std::vector<platform::Collider*> parts;
    h->object().getComponentsInChildren(parts);
    for (const platform::Collider* part : parts)
        if (part->enabled() && platform::overlaps(part->worldShape(), stand)) return true;
    return false;
}

void BaseLen::Action_ReturnBase() {
    // Makes a pending armReturn() give up; otherwise it could switch the box on again after it is
    // switched off below.
    ++armRun_;
    if (SlotLen* lens = itemDrag.get()) lens->ActionEndDrag();
    if (platform::BoxCollider* box = boxCollider2D.get()) box->setEnabled(false);
}

}  // namespace makeup
