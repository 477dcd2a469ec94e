/*
 * Moves the hint hand with a looping tween and plays its gestures by animation name; a handle that
 * is empty makes its step do nothing.
 */
#include "makeup/hand_controller.h"

#include "platform/time/ease.h"
#include "platform/scene/engine.h"

namespace makeup {

void HandController::MoveHand() {
    SetAnimHand(_animClick);
    // The click gesture is already playing here, so without three valid points the hand gestures
    // in place.
    if (points.size() < 3 || !points[0] || !points[1] || !points[2]) return;
    object().setPosition(points[0]->position());
    platform::Tweens& tweens = engine().tweens();
    auto to = [&](std::size_t i) {
        return tweens.moveX(object(), points[i]->position().x, kStepSeconds).setEase(platform::Ease::Linear);
    };
    // Out to the far point and back, pausing at each.
    moveHand = tweens.sequence();
    // Four legs of 0.5 s pause and 0.5 s travel make a 4 s loop. It ends at point 0, so the
    // restart does not jump.
    for (std::size_t i : {1u, 2u, 1u, 0u}) moveHand.appendInterval(kStepSeconds).append(to(i));
    moveHand.setLoops(-1, platform::LoopType::Restart);
}

void HandController::HideHand() {
    if (handAnim) handAnim->object().setActive(false);
}

void HandController::ShowHand() {
    if (handAnim) handAnim->object().setActive(true);
}

void HandController::HandMove(platform::Vec3 pos) {
    if (platform::Object* hand = handTranform.get()) hand->setPosition(pos);
    SetAnimHand(_animHold);
}

void HandController::SetAnimHand(const std::string& anim) {
    if (platform::Animator* animator = handAnim.get()) animator->play(anim);
}

}  // namespace makeup
