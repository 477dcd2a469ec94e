/*
 * Turns the pointer's state into press, hold, release and swipe calls, at most one of the first
 * three per tick. A press sets the start time and the reference point that CheckSwipe measures
 * from on the held ticks that follow; a release makes no swipe check.
 */
#include "ui/input_manager.h"

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"

namespace ui {

using platform::Vec3;

Vec3 InputManager::MousePosToWorld() const {
    const platform::Camera* camera = engine().mainCamera();
    if (!camera) return {};
    return camera->screenToWorld(Vec3(engine().input().pointerPosition(), 0));
}

void InputManager::OnTick() {
    const platform::Input& input = engine().input();
    const double now = engine().time().realTime;
    if (input.pointerWentDown()) {
        initialWorldFingerDown = MousePosToWorld();
        fingerDown = Vec3(input.pointerPosition(), 0);
        // Despite its name, this is the reference point for swipes; starting it at the press gives
        // a first distance of zero.
        fingerUp = input.pointerPosition();
        fingerDownTime = now;
        OnMouseDown();
    } else if (input.pointerHeld()) {
        runtimeWorldFingerDown = MousePosToWorld();
        fingerDown = Vec3(input.pointerPosition(), 0);
        fingerUpTime = now;
        OnMouseEnter();
        CheckSwipe();
    } else if (input.pointerWentUp()) {
        OnMouseUp();
    }
}

void InputManager::CheckSwipe() {
    if (fingerUpTime - fingerDownTime > timeThreshold) return;
    const float dx = fingerDown.x - fingerUp.x;
    if (std::abs(dx) > swipeThreshold) {
        if (dx > 0)
            OnSwipeRight();
        else
            OnSwipeLeft();
    }
    // The axes are checked separately: with a threshold of 20, a move of (30, -25) calls both
    // OnSwipeRight and OnSwipeDown.
    const float dy = fingerDown.y - fingerUp.y;
    if (std::abs(dy) > swipeThreshold) {
        if (dy > 0)
            OnSwipeUp();
        else
            OnSwipeDown();
    }
    // The reference moves along with each check, so the next distance counts from this tick, not
    // from the press.
    fingerUp = fingerDown.xy();
}

}  // namespace ui
