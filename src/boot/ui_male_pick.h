// The partner pick that starts some levels: partner cards with a gliding hint hand; a tapped card
// becomes the saved partner at once, moves to the middle and is swiped to play its reveal, and 3 s
// later the level's partner is dressed in it and the level's dressing begins. The gameplay
// display is hidden while the pick is on the screen.
#pragma once

#include <vector>

#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/scene/events.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace flow {
class LevelController;
}
namespace ui {
class UIButton;
}

namespace boot {

class UIMalePick : public platform::ComponentOf<UIMalePick>,
                   public platform::DragBeginHandler,
                   public platform::DragHandler,
                   public platform::DragEndHandler {
public:
    static constexpr float kStep = 0.5f;          // the hint's waits and moves
    static constexpr float kToCard = 0.1f;        // the hint to the tapped card
    static constexpr float kSwipePixels = 100;
    static constexpr float kRevealSeconds = 3;    // real seconds from the swipe to the level
    static constexpr const char* kTable = "common";

    platform::Handle<flow::LevelController> levelController;
    platform::Handle<platform::SkeletonView> handAnim;
    std::vector<platform::Handle<platform::Object>> points;  // entry i over card i; three at least
    platform::TweenRef moveHand;
    std::vector<core::CharacterData> characterDatas;  // one outfit per card
    platform::Handle<platform::Object> introChoosing;
    platform::Handle<platform::Object> swipePlay;
    platform::Handle<platform::SkeletonView> cardAnim;  // "Idle" / "Action" + card number
    std::vector<platform::Handle<ui::UIButton>> btnChooseSkins;
    platform::Handle<platform::Text> txtGuidance;
    // Where the other cards fly up to (world y) and where the hint hand is put away: out of view
    // in a world of about a hundred pixels a unit; a level in a world of pixels sets its own.
    float cardsAwayY = 10;
    platform::Vec3 handParked{0, -9, 10};
    int skinId = 0;
    bool isClickBtn = false;
    bool isSwipeEnable = false;
    platform::Vec2 startPos, endPos;

    void OnStart() override;
    void OnDeactivate() override;
    void MoveHand();
    void OnClickSetSkin(int _id);
    void SetAnim(const std::string& _name);

    void OnDragBegin(const platform::PointerEvent& e) override;
    void OnDrag(const platform::PointerEvent&) override {}
    void OnDragEnd(const platform::PointerEvent& e) override;

    const char* typeName() const override { return "UIMalePick"; }

private:
    void cardSettled();
    void handOver();
    void guidance(const char* key);
};

}  // namespace boot
