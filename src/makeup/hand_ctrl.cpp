#include "makeup/hand_ctrl.h"

namespace makeup {

bool HandCtrl::isDraging() const {
    return crHandDoing.running() || bool(objChild);
}
void HandCtrl::ClearAll() {}
void HandCtrl::CleanUpCurrentDraggingItem() {}
void HandCtrl::Action_PickItemCloth(dressing::ClothSlot&, std::function<void()>) {}
platform::Routine HandCtrl::Action_Cancer() {
    co_return;
}
platform::Routine HandCtrl::Action_DropItem(dressing::SlotAnim*) {
    co_return;
}
void HandCtrl::OnStart() {}
void HandCtrl::OnTick() {}
void HandCtrl::OnTriggerEnter(platform::Collider&) {}

}  // namespace makeup
