// The small hint hand of the tutorials (the make-up step's and the intro's): an animator plays its
// gestures, and on start it sways between three points for ever.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/scene/animator.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/scene/tween.h"

namespace makeup {

class HandController : public platform::ComponentOf<HandController, core::Singleton<HandController>> {
public:
    static constexpr float kStepSeconds = 0.5f;

    platform::Handle<platform::Animator> handAnim;
    platform::Handle<platform::Object> pickItemPos, pickItemEndPos;  // not used
    std::vector<platform::Handle<platform::Object>> points;
    platform::TweenRef moveHand;
    platform::Handle<platform::Object> handTranform;
    std::string _animClick = "Hands_Click";
    std::string _animDrop = "Hands_Drop_object";
    std::string _animHold = "Hands_Hold_object";
    std::string _animIdle = "Hands_Idle";
    std::string _animIdleFinger = "Hands_Idle_finger";
    std::string _animPickObject = "Hands_Pick_object";

    void MoveHand();
    void HideHand();
    void ShowHand();
    void HandMove(platform::Vec3 pos);
    void SetAnimHand(const std::string& anim);

    void OnStart() override { MoveHand(); }
    const char* typeName() const override { return "HandController"; }
};

}  // namespace makeup
