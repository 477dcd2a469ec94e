#include "makeup/hand_ctrl.h"

#include <algorithm>

#include "audio/vibration_controller.h"
#include "core/item_drag.h"
#include "core/module.h"
#include "dressing/cloth_slot.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "ui/camera_dynamic_zoom.h"
#include "ui/tutorial_hints.h"

namespace makeup {

using platform::Vec2;
using platform::Vec3;
using platform::waitSeconds;

namespace {
constexpr float kFingerDepth = 10;  // the finger's world point lies this far in front of the camera
constexpr float kGestureSeconds = 0.333f;
constexpr float kRestSeconds = 0.75f;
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

constexpr float kMinSpeed = 1500;  // units per second
constexpr float kMaxShare = 0.5f;  // of the remaining distance, per frame

}  // namespace

bool HandCtrl::isDraging() const {
    return crHandDoing.running() || bool(objChild);
}

void HandCtrl::ClearAll() {
    objChild.reset();
    crHandDoing = {};
    objTarget.reset();
    sendToRest();
    isBlock = false;
    // Only the hand's own routines: a slot's drop routine runs on to its end.
    stopAllRoutines();
}

void HandCtrl::CleanUpCurrentDraggingItem() {
    stopCameraZoom();
    returnCarriedObject();
    isBlock = false;
    core::Module::isAction(false);
    ClearAll();
}

void HandCtrl::InitAwake() {
    dressing::Carrier::port.bind(*this);
}

void HandCtrl::pick(dressing::ClothSlot& item) {
    object().setActive(true);
    const platform::Handle<dressing::ClothSlot> picked(&item);
    const platform::Handle<HandCtrl> self(this);
    Action_PickItemCloth(item, [picked, self] {
        if (picked && self) self->objChild = &picked->object();
    });
}

void HandCtrl::Action_PickItemCloth(dressing::ClothSlot& _obj, std::function<void()> _callback) {
    if (pickItem || isBlock) return;
    pickItem = startRoutine(IPickItemCloth(&_obj.object(), std::move(_callback)));
}

platform::Routine HandCtrl::IPickItemCloth(platform::Handle<platform::Object> item,
                                           std::function<void()> callback) {
    audio::VibrationController::VibratePop();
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
    if (!isRunFirstTime) {
        isRunFirstTime = true;
        showSwipeHint();
    }
    core::Module::isAction(false);
    ClearAll();
    isBlock = false;
}

void HandCtrl::OnStart() {
    if (platform::Camera* camera = engine().mainCamera()) mainCamera = camera;
    if (!mainCamera) platform::logWarning("HandCtrl: no main camera; the finger is read in screen units");
}

void HandCtrl::OnTick() {
    followFinger(engine().time().deltaTime);
}

void HandCtrl::followFinger(float frameTime) {
    const platform::Input& input = engine().input();
    if (input.pointerWentUp()) {
        handTarget = fingerWorldPoint();
        totalTimeSinceMouseUp =
            platform::distance(object().position(), originMousePos) < kNearPickPoint ? kQuickReturnStart : 0;
    }
    if (isBlock || !objChild) return;

    if (input.pointerWentDown()) {
        totalTimeSinceMouseUp = kNotCounting;
        lastMousePos = fingerWorldPoint();
    }
    if (input.pointerHeld()) {
        totalTimeSinceMouseUp = kNotCounting;
        const Vec3 p = fingerWorldPoint();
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
        const float step = std::min(std::max(d, kMinSpeed) * frameTime, d * kMaxShare);
        object().setPosition(platform::moveTowards(at, handTarget, step));
    }

    if (totalTimeSinceMouseUp < kReturnAfter) {
        totalTimeSinceMouseUp += frameTime;
    } else if (totalTimeSinceMouseUp < kTimerEnd) {
        totalTimeSinceMouseUp = kNotCounting;
        // In the make-up step the hand keeps its tool until it touches something.
        if (!makeupStepRunning()) startRoutine(Action_Cancer());
    }
}

void HandCtrl::OnTriggerEnter(platform::Collider&) {
    // Faces and tool stands come with the make-up step; outside it, contacts mean nothing.
    if (!makeupStepRunning() || isBlock) return;
}

Vec3 HandCtrl::fingerWorldPoint() const {
    const Vec2 screen = engine().input().pointerPosition();
    if (const platform::Camera* camera = mainCamera.get())
        return camera->screenToWorld({screen.x, screen.y, kFingerDepth});
    return {screen.x, screen.y, 0};
}

void HandCtrl::playPickGesture() {
    if (platform::SkeletonView* view = spineHander.get()) view->setAnimation(0, "Pick", false);
    if (platform::Object* sub = pointSub.get()) {
        sub->setPosition(kPointSubStart);
        engine().tweens().localMove(*sub, Vec3{}, kPointSubSlideSeconds);
    }
}

void HandCtrl::playHold() {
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

void HandCtrl::returnCarriedObject() {
    platform::Object* carried = objChild.get();
    if (!carried) return;
    if (core::IItemDrag* item = carried->getComponent<core::IItemDrag>())
        item->ActionEndDrag();
    else
        platform::logWarning("HandCtrl: '" + carried->name() +
                             "' cannot be sent back; it is not a dragged item");
}

void HandCtrl::startCameraZoom() {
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
