// The drawn hand that carries items: it flies to the finger, picks the item up, follows the finger
// with a speed limit inside a boundary, and brings the item back or drops it when a target takes
// it. The player never drags items directly.
#pragma once

#include <functional>

#include "core/records.h"
#include "core/singleton.h"
#include "dressing/dressing_ports.h"
#include "platform/scene/camera.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/scene/physics.h"
#include "platform/time/routine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/tween.h"

namespace dressing {
class ClothSlot;
class SlotAnim;
}  // namespace dressing

namespace makeup {

class HandCtrl : public platform::ComponentOf<HandCtrl, core::Singleton<HandCtrl>>, public dressing::Carrier {
public:
    // Where the hand waits between carries.
    static constexpr platform::Vec3 kRestPoint{540, -1000, 0};

    platform::Handle<platform::Object> baseTranform;
    platform::Handle<platform::Object> contentBase;
    platform::Handle<platform::Object> pointSub;
    platform::Handle<platform::SkeletonView> spineHander;
    platform::Handle<platform::Object> objChild;
    platform::Handle<platform::Object> contentPen;
    core::ClothData dataDrag;
    platform::RoutineHandle crHandDoing;
    platform::Handle<platform::Object> objTarget;
    platform::Handle<platform::Camera> mainCamera;
    platform::Handle<platform::Collider> handboundary;
    bool isBlock = false;
    platform::Vec3 handTarget;
    platform::Vec3 lastMousePos;
    platform::Vec3 originMousePos;
    float totalTimeSinceMouseUp = 100;
    bool isShowFirstTimePickPen = true;
    bool isShowFirstTimeMascara = true;
    platform::RoutineHandle pickItem;
    bool isFirstTimePickItem = true;
    bool isRunFirstTime = false;

    bool isDraging() const;
    void ClearAll();
    void CleanUpCurrentDraggingItem();
    void Action_PickItemCloth(dressing::ClothSlot& _obj, std::function<void()> _callback);
    platform::Routine Action_Cancer();
    platform::Routine Action_DropItem(dressing::SlotAnim* _slot);

    // The make-up tools. The cream or sponge is picked where the finger is; the pen flies to the
    // swatch that chose its colour; lipsticks and lenses come from their stands.
    void Action_SetPickCream(platform::Handle<platform::Object> obj);
    void Action_Makeup(std::function<void()> callback);
    platform::Routine IMakeup(std::function<void()> callback);
    void Action_SetPickPen(platform::Handle<platform::Object> obj, platform::Handle<platform::Object> _target);
    void Action_SetPickLipstick(platform::Handle<platform::Object> _obj);
    void Action_SetPickLen(platform::Handle<platform::Object> _obj);
    // Carries a story object (the heroine into her story, the picture to the diary): the hand grabs
    // `_tr` where it is, calls `_callback` once it holds it and sets the level's carry flag, then
    // stays on it until the flag is cleared, drops it and leaves. The caller runs the routine; `_lv`
    // is the level (a component that is a HandCarry), read through its handle at every step.
    platform::Routine Action_PickChar(platform::Handle<platform::Object> _tr, platform::Handle<platform::Component> _lv,
                                      std::function<void()> _callback);
    // Puts the carried tool back at its stand.
    platform::Routine IDropItem();

    // The carrier the book's items ask for.
    bool busy() const override { return isDraging(); }
    bool blocked() const override { return isBlock; }
    void pick(dressing::ClothSlot& item) override;
    platform::Routine dropItem() override { return Action_DropItem(nullptr); }

    void InitAwake() override;
    void OnStart() override;
    void OnTick() override;
    void OnTriggerEnter(platform::Collider& other) override;
    const char* typeName() const override { return "HandCtrl"; }

private:
    platform::Routine IPickItemCloth(platform::Handle<platform::Object> item, std::function<void()> callback);
    platform::Routine ISetPickCream(platform::Handle<platform::Object> obj);
    platform::Routine ISetPickPen();
    platform::Routine ISetPickLipstick(platform::Handle<platform::Object> objToPick);
    platform::Routine ISetPickLen();
    platform::Routine IMakeup_MascaraPen();
    platform::Routine IMakeup_Lipstick();
    platform::Routine IMakeup_Len();
    // True while a make-up step runs in the scene; the release timer and contacts depend on it.
    bool makeupStepRunning() const;
    // Where the tools aim on the make-up character's face.
    platform::Vec3 faceAnchor() const;
    void applyToFace();
    void setOwnCollider(bool on);
    platform::Vec3 fingerWorldPoint() const;
    void followFinger(float frameTime);
    void playPickGesture();
    void flyToPickAtFinger();
    void playHold();
    void playDrop();
    void sendToRest();
    void returnCarriedObject();
    // How a carry ends once the drop has played: the hand flies to rest, what it carried goes back
    // to its place (and a make-up tool's colour onto the face), its picture back under its base,
    // `then` runs, and the hand is cleared.
    struct CarryEnd {
        bool returnsItem = true;
        bool appliesToFace = false;
        bool resetsPicture = false;
    };
    void finishCarry(CarryEnd end, const std::function<void()>& then = {});
    void startCameraZoom();
    void stopCameraZoom();
    void showDragHint();
    void showSwipeHint();

    platform::TweenRef restFlight_;
    platform::Handle<platform::Collider> ownCollider_;
};

}  // namespace makeup
