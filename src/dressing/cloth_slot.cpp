#include "dressing/cloth_slot.h"

namespace dressing {

void ClothSlot::CheckUnlockCloth() {}
void ClothSlot::UnlockClothByCoin() {}
void ClothSlot::UnlockClothByReward() {}
void ClothSlot::ActionEndDrag() {}
void ClothSlot::BackToBase() {}
void ClothSlot::ReturnOriginalPosition() {}
void ClothSlot::GetClothData() {}
void ClothSlot::GetUnlock() {}
void ClothSlot::OnActivate() {}
void ClothSlot::OnDragBegin(const platform::PointerEvent&) {}
void ClothSlot::unlock(bool) {}
void SlotDrop::Generate() {}
void SlotDrop::GetUnlock() {}
void SlotDrop::OnStart() {}
void SlotDrop::OnActivate() {}
void SlotDrop::OnDeactivate() {}
void SlotDrop::onChangeClothSlot(ClothSlot&) {}
void SlotDrop::onSlotBackClick(const core::ClothData&) {}

}  // namespace dressing
