#include "makeup/hand_ctrl.h"
#include "audio/sound_manager.h"

#include <algorithm>

#include "audio/vibration_controller.h"
#include "core/item_drag.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_ports.h"
#include "makeup/ui_makeup.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "ui/camera_dynamic_zoom.h"
#include "ui/tutorial_hints.h"

namespace makeup {

using platform::Vec2;
using platform::Vec3;
using platform::waitSeconds;

namespace {
constexpr float kFingerDepth = 10;  // the finger's world point lies this far in front of the camera
// Waited after the pick and drop gestures before the item changes hands.
constexpr float kGestureSeconds = 0.333f;
constexpr float kRestSeconds = 0.75f;
constexpr float kHoldBeforeCarry = 0.1f;
constexpr float kTakeSeconds = 0.2f;        // the item grows into the palm
constexpr float kBackToPickSeconds = 0.2f;  // the hand flies back to where the pick began
constexpr float kPointSubSlideSeconds = 0.1f;
constexpr Vec3 kPointSubStart{0, -2000, 0};  // below the screen, so it slides in from the bottom
constexpr Vec3 kPalmOffset{-50, 0, 0};

// The release timer: 100 means nothing counts; the item goes back once it passes 3. A release near
// the pick point starts at 2.9, so a tap on an item returns it at once instead of after 3 s.
constexpr float kNotCounting = 100;
constexpr float kReturnAfter = 3;
constexpr float kTimerEnd = 4;
constexpr float kQuickReturnStart = 2.9f;
constexpr float kNearPickPoint = 150;

// The make-up motions.
constexpr float kFlyToFinger = 0.15f;
constexpr float kFlyToFace = 0.25f;
constexpr float kFlyToSwatch = 0.35f;
constexpr float kPenSettle = 0.25f;
// These are offsets from faceAnchor() for the cream and pen motions; kInFront is added to the
// place of a picked pen and of its swatch.
constexpr Vec3 kCreamAtFace{-30, -30, 10};
constexpr Vec3 kPenAtFace{-7, 0, 10};
constexpr Vec3 kInFront{0, 0, 10};

// Layers of what the hand touches in the make-up step (scene set-up).
constexpr int kFaceLayer = 3;
constexpr int kPutBackLayer = 7;

constexpr float kMinSpeed = 1500;  // units per second
constexpr float kMaxShare = 0.5f;  // of the remaining distance, per frame

}  // namespace

// The routine part covers the cream's pick, during which objChild is not yet set to the new tool.
bool HandCtrl::isDraging() const {
    return crHandDoing.running() || bool(objChild);
}

// Puts the hand back into its idle state but does not send the item home: objChild is simply
// forgotten. Callers that want the item returned must do that first. The hand's own routines call
// this as their last step, because it stops them as well.
void HandCtrl::ClearAll() {
    objChild.reset();
    crHandDoing = {};
    objTarget.reset();
    sendToRest();
    isBlock = false;
    // A pen pick cut short leaves the hand's picture in the pen holder and its collider off; the
    // next pen would be refused, and nothing would touch the face again.
    if (platform::Object* sub = pointSub.get(); sub && contentPen && sub->parent() == contentPen.get()) {
        sub->setParent(baseTranform.get(), false);
        sub->setLocalPosition(Vec3{});
    }
    setOwnCollider(true);
    // Only the hand's own routines: a slot's drop routine runs on to its end.
    stopAllRoutines();
}

// Breaks off whatever the hand is doing. The item goes back before ClearAll drops the handle to
// it; with nothing carried, the hand is still reset and sent to rest.
void HandCtrl::CleanUpCurrentDraggingItem() {
    stopCameraZoom();
    returnCarriedObject();
    isBlock = false;
    core::Module::isAction(false);
    ClearAll();
}

// From here on the dressing side reaches the hand through this port.
void HandCtrl::InitAwake() {
    dressing::Carrier::port.bind(*this);
}

void HandCtrl::pick(dressing::ClothSlot& item) {
    object().setActive(true);
    // The callback runs about half a second later (0.333 + 0.2 s), when the slot or the hand may
    // be gone, so it holds handles and not pointers.
    const platform::Handle<dressing::ClothSlot> picked(&item);
    const platform::Handle<HandCtrl> self(this);
    Action_PickItemCloth(item, [picked, self] {
        if (picked && self) self->objChild = &picked->object();
    });
}

void HandCtrl::Action_PickItemCloth(dressing::ClothSlot& _obj, std::function<void()> _callback) {
    // pickItem stays set until the routine's last line, so a second pick during the gesture is
    // ignored.
    if (pickItem || isBlock) return;
    pickItem = startRoutine(IPickItemCloth(&_obj.object(), std::move(_callback)));
}

platform::Routine HandCtrl::IPickItemCloth(platform::Handle<platform::Object> item,
                                           std::function<void()> callback) {
    audio::VibrationController::VibratePop();
    audio::playEffect(&audio::SoundManager::pickUp);
    isBlock = true;
    objChild = item;
    engine().tweens().kill(object());
    const Vec3 finger = fingerWorldPoint();
    object().setPosition(finger);
    originMousePos = lastMousePos = handTarget = finger;
    playPickGesture();
    co_await waitSeconds(kGestureSeconds);

    if (platform::Object* o = item.get()) {
        if (platform::Object* palm = contentBase.get()) o->setParent(palm, true);
        engine().tweens().scale(*o, Vec3::one(), kTakeSeconds);
    }
    co_await waitSeconds(kTakeSeconds);

    if (platform::Object* o = item.get(); o && objChild == o) o->setLocalPosition(kPalmOffset);
    playHold();
    startCameraZoom();
    if (isFirstTimePickItem) {
        isFirstTimePickItem = false;
        showDragHint();
    }
    core::Module::isAction(true);
    isBlock = false;
    if (callback) callback();
    pickItem = {};
}

// Takes an unplaced item back: 0.2 s to the pick point, 0.333 s for the drop gesture, then 0.75 s
// to rest. The hand stays blocked for those 1.283 s, so a new cloth pick is refused meanwhile.
platform::Routine HandCtrl::Action_Cancer() {
    isBlock = true;
    engine().tweens().move(object(), originMousePos, kBackToPickSeconds);
    co_await waitSeconds(kBackToPickSeconds);
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    returnCarriedObject();
    sendToRest();
    co_await waitSeconds(kRestSeconds);
    stopCameraZoom();
    isBlock = false;
    core::Module::isAction(false);
    ClearAll();
}

// Leaves the item alone, unlike Action_Cancer; here the hand only lets go, rests and resets
// itself.
platform::Routine HandCtrl::Action_DropItem(dressing::SlotAnim*) {
    // The slot owns this routine, so the hand may be gone when it resumes.
    const platform::Handle<HandCtrl> self(this);
    isBlock = true;
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    if (!self) co_return;
    sendToRest();
    co_await waitSeconds(kRestSeconds);
    if (!self) co_return;
    stopCameraZoom();
    // The swipe hint is shown after the first drop only.
    if (!isRunFirstTime) {
        isRunFirstTime = true;
        showSwipeHint();
    }
    core::Module::isAction(false);
    ClearAll();
    isBlock = false;
}

platform::Routine HandCtrl::Action_PickChar(platform::Handle<platform::Object> _tr,
                                            platform::Handle<platform::Component> _lv, std::function<void()> _callback) {
    // The caller owns this routine, so the hand, the object or the level may go while it waits.
    const platform::Handle<HandCtrl> self(this);
    // Looked up anew at each use. It gives null when the component is gone or does not implement
    // HandCarry, and the loop below then ends at once.
    auto carry = [_lv]() { return dynamic_cast<HandCarry*>(_lv.get()); };
    isBlock = true;
    objChild = _tr;
    playPickGesture();
    engine().tweens().kill(object());
    // Forgotten along with the killed tween; otherwise sendToRest could take the hand to be on its
    // way already and leave it where it is.
    restFlight_ = {};
    if (platform::Object* o = _tr.get()) object().setPosition(o->position());
    co_await waitSeconds(kGestureSeconds);
    if (!self) co_return;
    playHold();
    co_await waitSeconds(kHoldBeforeCarry);
    if (!self) co_return;
    if (_callback) _callback();
    if (HandCarry* level = carry()) level->setCarrying(true);
    // Here the hand follows the object instead of leading it, and isBlock keeps the finger from
    // pulling it away. The loop ends when the carrying flag is cleared elsewhere or the level
    // disappears.
    while (self && carry() && carry()->carrying()) {
        if (platform::Object* o = _tr.get()) object().setPosition(o->position());
        co_await platform::nextFrame();
    }
    if (!self) co_return;
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    if (!self) co_return;
    sendToRest();
    ClearAll();
    isBlock = false;
}

void HandCtrl::OnStart() {
    ownCollider_ = object().getComponent<platform::CircleCollider>();
    // A camera linked beforehand is kept when the engine has no main one.
    if (platform::Camera* camera = engine().mainCamera()) mainCamera = camera;
    if (!mainCamera) platform::logWarning("HandCtrl: no main camera; the finger is read in screen units");
}

void HandCtrl::OnTick() {
    followFinger(engine().time().deltaTime);
}

void HandCtrl::followFinger(float frameTime) {
    const platform::Input& input = engine().input();
    // Handled before the block test on purpose: a quick tap is released while the pick gesture
    // still runs. The hand is then near the pick point, the timer is set to 2.9, and once
    // unblocked it needs only 0.1 s more to send the item back.
    if (input.pointerWentUp()) {
        handTarget = fingerWorldPoint();
        totalTimeSinceMouseUp =
            platform::distance(object().position(), originMousePos) < kNearPickPoint ? kQuickReturnStart : 0;
    }
    if (isBlock || !objChild) return;

    if (input.pointerWentDown()) {
        totalTimeSinceMouseUp = kNotCounting;
        // A new press starts from the finger's present place, so the hand does not jump by the
        // distance between the last release and this touch.
        lastMousePos = fingerWorldPoint();
    }
    if (input.pointerHeld()) {
        totalTimeSinceMouseUp = kNotCounting;
        const Vec3 p = fingerWorldPoint();
        // The target moves by the finger's displacement, so an offset between hand and finger is
        // kept during the drag.
        handTarget += p - lastMousePos;
        lastMousePos = p;
        // Once the target hits the edge the drag offset is dropped: the clamped point becomes the
        // last finger point, so from the next frame on the target is the finger itself.
        if (const platform::Collider* bounds = handboundary.get();
            bounds && !bounds->overlapPoint(handTarget.xy())) {
            const Vec2 edge = bounds->closestPoint(handTarget.xy());
            handTarget = lastMousePos = Vec3(edge, kFingerDepth);
        }
        const Vec3 at = object().position();
        const float d = platform::distance(at, handTarget);
        // Speed is the distance per second but at least 1500, and a step covers at most half the
        // distance. At 1/60 s, 3000 units away gives a step of 50, 1000 away gives 25, and 20 away
        // gives 10 instead of 25, which eases the hand in.
        const float step = std::min(std::max(d, kMinSpeed) * frameTime, d * kMaxShare);
        object().setPosition(platform::moveTowards(at, handTarget, step));
    }

    // The timer counts in one frame and is acted on in a later one, when it lies between 3 and 4.
    // It is then set to 100, which matches neither branch, so the return starts once.
    if (totalTimeSinceMouseUp < kReturnAfter) {
        totalTimeSinceMouseUp += frameTime;
    } else if (totalTimeSinceMouseUp < kTimerEnd) {
        totalTimeSinceMouseUp = kNotCounting;
        // In the make-up step the hand keeps its tool until it touches something.
        if (!makeupStepRunning()) startRoutine(Action_Cancer());
    }
}

void HandCtrl::OnTriggerEnter(platform::Collider& other) {
    // Faces and tool stands mean something only in the make-up step.
    MakeupCtrl* step = MakeupCtrl::running();
    if (!step || isBlock) return;
    const core::TYPE_MAKEUP kind = step->typeMakeupCurrent;
    const int layer = other.layer();
    if (layer == kFaceLayer) {
        // A cleaning tool acts on the face through its own contact; a page's routine would put
        // the page's last record on with it.
        const platform::Object* carried = objChild.get();
        if (!carried || carried->getComponent<core::IClean>()) return;
        if (audio::SoundManager* sound = audio::SoundManager::Instance.get())
            sound->PlayAudioClip(sound->makeupSound(kind));
        switch (kind) {
            case core::TYPE_MAKEUP::MASCARA:
            case core::TYPE_MAKEUP::CONTOURING:
                startRoutine(IMakeup_MascaraPen());
                break;
            case core::TYPE_MAKEUP::LIPSTICK:
                startRoutine(IMakeup_Lipstick());
                break;
            case core::TYPE_MAKEUP::LENS:
            case core::TYPE_MAKEUP::EYELASHES:
                startRoutine(IMakeup_Len());
                break;
            case core::TYPE_MAKEUP::NONE:
                break;
        }
    } else if (layer == kPutBackLayer && kind != core::TYPE_MAKEUP::NONE && objChild) {
        startRoutine(IDropItem());
    }
}

bool HandCtrl::makeupStepRunning() const {
    return MakeupCtrl::running() != nullptr;
}

// With the step, character or face missing, the hand's own position is returned, so the motions
// play close to where it already is.
Vec3 HandCtrl::faceAnchor() const {
    const MakeupCtrl* step = MakeupCtrl::Instance.get();
    const dressing::CharacterController* character = step ? step->m_Character.get() : nullptr;
    const platform::Object* face = character ? character->contentFace.get() : nullptr;
    return face ? face->position() : object().position();
}

// Uses the record stored at the pick, not the carried object, so it still works after the tool has
// been sent back. It must run before ClearAll, which stops the calling routine.
void HandCtrl::applyToFace() {
    const MakeupCtrl* step = MakeupCtrl::Instance.get();
    if (dressing::CharacterController* character = step ? step->m_Character.get() : nullptr)
        character->Action_TrigerMakeup(dataDrag);
}

void HandCtrl::setOwnCollider(bool on) {
    // Does nothing before OnStart has looked the collider up, or if the object has no circle
    // collider.
    if (platform::Collider* c = ownCollider_.get()) c->setEnabled(on);
}

namespace {
// The record a carried tool puts on; an empty record for anything else.
core::ClothData recordOf(const platform::Object* tool) {
    const core::ICloth* cloth = tool ? tool->getComponent<core::ICloth>() : nullptr;
    return cloth ? cloth->record() : core::ClothData{};
}
UIMakeUp* makeupDisplay() {
    const MakeupCtrl* step = MakeupCtrl::Instance.get();
    return step ? step->m_UIMakeup.get() : nullptr;
}
}  // namespace

// Cream and sponge

// A make-up tool's pick: the hand, blocked, flies to the finger and plays its pick gesture.
void HandCtrl::flyToPickAtFinger() {
    isBlock = true;
    audio::VibrationController::VibratePop();
    engine().tweens().kill(object());
    restFlight_ = {};
    const Vec3 finger = fingerWorldPoint();
    // The finger's point is stored, not the hand's, because the hand is still flying there. The
    // flight takes 0.15 s and ends well within the 0.333 s gesture that the callers wait for.
    originMousePos = lastMousePos = handTarget = finger;
    engine().tweens().move(object(), finger, kFlyToFinger);
    playPickGesture();
}

void HandCtrl::Action_SetPickCream(platform::Handle<platform::Object> obj) {
    if (isBlock) return;
    isBlock = true;
    returnCarriedObject();
    // Must come before the new routine is started, or that one would be stopped too.
    stopAllRoutines();
    crHandDoing = startRoutine(ISetPickCream(obj));
}

platform::Routine HandCtrl::ISetPickCream(platform::Handle<platform::Object> obj) {
    flyToPickAtFinger();
    co_await waitSeconds(kGestureSeconds);
    // The tool becomes the carried one only after the gesture, at the moment it is hung on the
    // hand.
    objChild = obj;
    if (platform::Object* tool = obj.get()) {
        tool->setParent(contentBase.get(), true);
        tool->setLocalPosition(Vec3{});
    }
    playHold();
    isBlock = false;
}

void HandCtrl::Action_Makeup(std::function<void()> callback) {
    crHandDoing = startRoutine(IMakeup(std::move(callback)));
}

platform::Routine HandCtrl::IMakeup(std::function<void()> callback) {
    isBlock = true;
    engine().tweens().kill(object());
    restFlight_ = {};
    engine().tweens().move(object(), faceAnchor() + kCreamAtFace, kFlyToFace);
    co_await waitSeconds(kFlyToFace);
    engine().tweens().punchPosition(object(), {50, 50, 0}, 1, 10, 1);
    co_await waitSeconds(1);
    engine().tweens().move(object(), originMousePos, kFlyToFinger);
    co_await waitSeconds(kFlyToFinger);
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    finishCarry({.returnsItem = false}, callback);
}

// The pen

void HandCtrl::Action_SetPickPen(platform::Handle<platform::Object> obj, platform::Handle<platform::Object> _target) {
    const platform::Object* holder = contentPen.get();
    // A child in the holder means that a pen, or the hand's picture, is still there from an
    // earlier pick, so the new pick is refused.
    if ((holder && holder->childCount() > 0) || isBlock || !obj) return;
    if (objChild != obj) CleanUpCurrentDraggingItem();
    objChild = obj;
    objTarget = _target;
    // Also ends the flight to rest that the clean-up above may just have begun, which would drag
    // the hand off the pen.
    engine().tweens().kill(object());
    restFlight_ = {};
    const Vec3 at = obj->position() + kInFront;
    object().setPosition(at);
    originMousePos = lastMousePos = handTarget = at;
    // The record comes from the swatch, since the pen itself is the same for different colours.
    dataDrag = recordOf(_target.get());
    crHandDoing = startRoutine(ISetPickPen());
}

// Takes the pen to its swatch before the player may move it: 0.333 s gesture, 0.25 s settling,
// 0.35 s flight and 0.6 s dabbing, 1.533 s in all. Without a swatch the flight and its wait are
// skipped.
platform::Routine HandCtrl::ISetPickPen() {
    isBlock = true;
    audio::VibrationController::VibratePop();
    // The pen must not touch the face on its way to the swatch.
    setOwnCollider(false);
    // The hand's picture joins the pen in the holder, so both shake together. It has to be moved
    // back to baseTranform afterwards, or the next pen is refused.
    if (platform::Object* sub = pointSub.get(); sub && contentPen) sub->setParent(contentPen.get(), true);
    playPickGesture();
    co_await waitSeconds(kGestureSeconds);

    playHold();
    if (platform::Object* pen = objChild.get(); pen && contentPen) {
        pen->setParent(contentPen.get(), true);
        pen->setAsFirstSibling();
        engine().tweens().localRotate(*pen, Vec3{}, kPenSettle);
        engine().tweens().localMove(*pen, Vec3{}, kPenSettle);
    }
    co_await waitSeconds(kPenSettle);
    if (const platform::Object* swatch = objTarget.get()) {
        engine().tweens().move(object(), swatch->position() + kInFront, kFlyToSwatch);
        co_await waitSeconds(kFlyToSwatch);
    }
    if (platform::Object* holder = contentPen.get()) {
        engine().tweens().punchRotation(*holder, {3, 3, 3}, 0.6f, 10, 1);
        co_await waitSeconds(0.6);
    }
    // Where the hand now stands is where it comes back to after the face.
    originMousePos = lastMousePos = handTarget = object().position();
    if (isShowFirstTimePickPen) {
        isShowFirstTimePickPen = false;
        if (UIMakeUp* display = makeupDisplay()) display->hints().firstPenPick();
    }
    isBlock = false;
    setOwnCollider(true);
}

platform::Routine HandCtrl::IMakeup_MascaraPen() {
    isBlock = true;
    if (isShowFirstTimeMascara) {
        isShowFirstTimeMascara = false;
        if (UIMakeUp* display = makeupDisplay()) display->CallSwipeHint();
    }
    engine().tweens().kill(object());
    engine().tweens().move(object(), faceAnchor() + kPenAtFace, kFlyToFace);
    co_await waitSeconds(kFlyToFace);
    platform::Object* holder = contentPen.get();
    const Vec3 rest = holder ? holder->localPosition() : Vec3{};
    if (holder) engine().tweens().punchPosition(*holder, {150, 0, 0}, 1, 7, 1);
    co_await waitSeconds(1);
    if (platform::Object* h = contentPen.get()) h->setLocalPosition(rest);
    engine().tweens().move(object(), originMousePos, kFlyToFinger);
    co_await waitSeconds(kFlyToFinger);
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    finishCarry({.appliesToFace = true, .resetsPicture = true});
}

// Lipsticks

void HandCtrl::Action_SetPickLipstick(platform::Handle<platform::Object> _obj) {
    // A different lipstick replaces the carried one. Touching the one already held starts no new
    // pick. During the gesture objChild is still empty, so a second touch then cancels the pick
    // and begins it again.
    if (objChild != _obj) CleanUpCurrentDraggingItem();
    if (!objChild) startRoutine(ISetPickLipstick(_obj));
    dataDrag = recordOf(_obj.get());
}

platform::Routine HandCtrl::ISetPickLipstick(platform::Handle<platform::Object> objToPick) {
    flyToPickAtFinger();
    co_await waitSeconds(kGestureSeconds);
    playHold();
    isBlock = false;
    objChild = objToPick;
    if (platform::Object* lipstick = objToPick.get()) {
        lipstick->setParent(contentBase.get(), true);
        lipstick->setAsFirstSibling();
        lipstick->setLocalPosition(Vec3{});
        lipstick->setLocalScale(Vec3::one());
        engine().tweens().localRotate(*lipstick, {0, 0, 45}, 0.5f);
    }
}

platform::Routine HandCtrl::IMakeup_Lipstick() {
    isBlock = true;
    if (platform::Object* base = baseTranform.get()) engine().tweens().punchPosition(*base, {-7, 0, 0}, 0.75f, 10, 1);
    co_await waitSeconds(0.75);
    engine().tweens().move(object(), originMousePos, kFlyToFinger);
    co_await waitSeconds(kFlyToFinger);
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    finishCarry({.appliesToFace = true});
}

// Lenses and lashes

void HandCtrl::Action_SetPickLen(platform::Handle<platform::Object> _obj) {
    if (objChild != _obj) CleanUpCurrentDraggingItem();
    // Set at once, unlike the lipstick's, because ISetPickLen takes the item from objChild and not
    // from a parameter. Picking the same item again skips the clean-up but replays the gesture.
    objChild = _obj;
    engine().tweens().kill(object());
    restFlight_ = {};
    const Vec3 finger = fingerWorldPoint();
    object().setPosition(finger);
    originMousePos = lastMousePos = handTarget = finger;
    startRoutine(ISetPickLen());
    dataDrag = recordOf(_obj.get());
}

platform::Routine HandCtrl::ISetPickLen() {
    isBlock = true;
    audio::VibrationController::VibratePop();
    playPickGesture();
    co_await waitSeconds(kGestureSeconds);
    playHold();
    isBlock = false;
    // Read after the wait, so an item removed meanwhile is not hung on the hand.
    if (platform::Object* lens = objChild.get()) {
        lens->setParent(contentBase.get(), true);
        lens->setAsFirstSibling();
    }
}

platform::Routine HandCtrl::IMakeup_Len() {
    isBlock = true;
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    finishCarry({.appliesToFace = true});
}

platform::Routine HandCtrl::IDropItem() {
    isBlock = true;
    co_await platform::waitUntil([] { return !levelBlocked(); });
    playDrop();
    co_await waitSeconds(kGestureSeconds);
    finishCarry({.resetsPicture = true});
}

// Without a camera the raw screen point is used at depth 0, so drags still work but in screen
// units.
Vec3 HandCtrl::fingerWorldPoint() const {
    const Vec2 screen = engine().input().pointerPosition();
    if (const platform::Camera* camera = mainCamera.get())
        return camera->screenToWorld({screen.x, screen.y, kFingerDepth});
    return {screen.x, screen.y, 0};
}

void HandCtrl::playPickGesture() {
    if (platform::SkeletonView* view = spineHander.get()) view->setAnimation(0, "Pick", false);
    if (platform::Object* sub = pointSub.get()) {
        // Put below the screen first and then slid to its parent's origin in 0.1 s, so the picture
        // comes in anew with each pick gesture.
        sub->setPosition(kPointSubStart);
        engine().tweens().localMove(*sub, Vec3{}, kPointSubSlideSeconds);
    }
}

void HandCtrl::playHold() {
    // Looped, unlike Pick and Drop, since a carry has no fixed length.
    if (platform::SkeletonView* view = spineHander.get()) view->setAnimation(0, "Hold", true);
}

void HandCtrl::playDrop() {
    if (platform::SkeletonView* view = spineHander.get()) view->setAnimation(0, "Drop", false);
}

void HandCtrl::sendToRest() {
    // Routines send the hand to rest and then clear it, which sends it again: a flight already on
    // its way is left to land. Any other flight (back to the pick point) would fight the new one.
    if (restFlight_) return;
    engine().tweens().kill(object());
    restFlight_ = engine().tweens().move(object(), kRestPoint, kRestSeconds);
}

// The item decides through ActionEndDrag what going back means. objChild is left as it is, so the
// caller has to clear it. An object without IItemDrag stays where it is and only a warning is
// logged.
void HandCtrl::returnCarriedObject() {
    platform::Object* carried = objChild.get();
    if (!carried) return;
    if (core::IItemDrag* item = carried->getComponent<core::IItemDrag>())
        item->ActionEndDrag();
    else
        platform::logWarning("HandCtrl: '" + carried->name() +
                             "' cannot be sent back; it is not a dragged item");
}

void HandCtrl::finishCarry(CarryEnd end, const std::function<void()>& then) {
    // The rest flight first: tweens move from the next frame, so an item let go of after it
    // still leaves from where the hand holds it.
    sendToRest();
    if (end.returnsItem) returnCarriedObject();
    if (end.appliesToFace) applyToFace();
    if (platform::Object* sub = pointSub.get(); sub && end.resetsPicture) {
        sub->setParent(baseTranform.get(), false);
        sub->setLocalPosition(Vec3{});
    }
    if (then) then();
    ClearAll();
}

void HandCtrl::startCameraZoom() {
    // Looked up at each call, so a scene without this component simply has no zoom.
    if (ui::CameraDynamicZoom* zoom = engine().findObjectOfType<ui::CameraDynamicZoom>())
        zoom->StartDynamicCamera();
}

void HandCtrl::stopCameraZoom() {
    if (ui::CameraDynamicZoom* zoom = engine().findObjectOfType<ui::CameraDynamicZoom>())
        zoom->StopDynamicCamera();
}

void HandCtrl::showDragHint() {
    ui::TutorialHints::ofScene().firstPick();
}

void HandCtrl::showSwipeHint() {
    ui::TutorialHints::ofScene().firstDrop();
}

}  // namespace makeup
