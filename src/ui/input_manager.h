// The primary pointer as press, hold and release events, plus short swipes: during the first
// `timeThreshold` seconds of a press, every frame in which the finger moved more than
// `swipeThreshold` pixels along an axis since the frame before fires a swipe that way (one press
// can fire several).
#pragma once

#include "platform/scene/component.h"
#include "ui/action_list.h"

namespace ui {

class InputManager : public platform::ComponentOf<InputManager> {
public:
    float swipeThreshold = 10;   // pixels
    float timeThreshold = 0.3f;  // seconds
    ActionList OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
    ActionList OnMouseDown, OnMouseEnter, OnMouseUp;  // press, each held frame, release

    // Pointer state, rebuilt at every press. Times are seconds of the engine's real clock: the game
    // speed does not stretch a swipe, and replays see the same times.
    platform::Vec3 fingerDown;  // the latest pointer position, screen pixels
    double fingerDownTime = 0;
    platform::Vec2 fingerUp;  // where the next swipe test measures from
    double fingerUpTime = 0;
    platform::Vec3 initialWorldFingerDown;
    platform::Vec3 runtimeWorldFingerDown;

    // The pointer in the world, at depth 0 through the main camera; the origin without one.
    platform::Vec3 MousePosToWorld() const;

    void OnTick() override;
    const char* typeName() const override { return "InputManager"; }

private:
    void CheckSwipe();
};

}  // namespace ui
