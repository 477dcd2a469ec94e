// The book's cloth items and their cells. An item is the draggable picture of one piece of
// clothing: a press on it that takes it (ItemPress) makes the hand pick it up, or unlocks it when
// it is locked (with coins or a rewarded ad; unlocks are saved); a quick stroke across it turns
// the page instead, and a tap on a locked one pulses what unlocks it. A cell keeps its item hidden
// while the character wears it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/item_drag.h"
#include "dressing/item_press.h"
#include "platform/scene/component.h"
#include "platform/scene/events.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/scene/widgets.h"

namespace dressing {

class SlotDrop;

class ClothSlot : public platform::ComponentOf<ClothSlot>,
                  public platform::PressHandler,
                  public platform::ReleaseHandler,
                  public core::IItemDrag {
public:
    // The layer of a carried item, which the character's slots test.
    static constexpr int kClothItemLayer = 8;
    static constexpr float kReturnSeconds = 0.25f;
    // A tapped lock's badge swells by this share and settles back.
    static constexpr float kPulse = 0.25f;
    static constexpr float kPulseSeconds = 0.4f;

    core::ClothData clothData;
    platform::Handle<platform::Object> rectTransform;
    platform::Vec3 originPos;
    platform::Handle<SlotDrop> slotDrop;
    platform::Handle<platform::Object> coinUnlock;
    platform::Handle<platform::Text> coinText;
    platform::Handle<platform::Object> rewardUnlock;
    bool isUnlockCloth = true;

    void CheckUnlockCloth();
    void UnlockClothByCoin();
    void UnlockClothByReward();
    void ActionEndDrag() override;
    virtual void BackToBase();  // virtual so the rig can be tested without a book
    void ReturnOriginalPosition();
    void GetClothData();  // authoring
    void GetUnlock();     // authoring

    // What a press that takes it does: the hand picks it, or the lock's unlock runs.
    void Take();
    // A tap: a locked item's price or ad badge pulses; nothing is spent.
    void ShowLock();

    void OnActivate() override;
    void OnPointerPress(const platform::PointerEvent& e) override;
    void OnPointerRelease(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "ClothSlot"; }

private:
    void unlock(bool byReward);
    ItemPress::Reading readPress(platform::Vec2 finger) const;
    // Takes the item once a held press reads so.
    platform::Routine watchPress();
    platform::Vec2 pressAt_;
    double pressTime_ = 0;
    ItemPress::Reading reading_ = ItemPress::Reading::Undecided;
    bool pressing_ = false;
};

// A cell of a book page; it holds one item.
class SlotDrop : public platform::ComponentOf<SlotDrop>, public platform::DropHandler {
public:
    static constexpr float kCheckDelay = 0.1f;

    core::ClothData clothData;
    platform::Handle<ClothSlot> clothSlot;
    platform::Vec3 posClothSlot;

    void Generate();   // authoring
    void GetUnlock();  // authoring

    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDrop(const platform::PointerEvent&) override {}
    const char* typeName() const override { return "SlotDrop"; }

private:
    ClothSlot* firstItem() const;  // the first item among the children
    void onChangeClothSlot(ClothSlot& slot);
    void onSlotBackClick(const core::ClothData& data);
    std::uint64_t changeToken_ = 0, backToken_ = 0;
};

// A holder the game controller links to; nothing reads its values.
class ZoomInZoomOut : public platform::ComponentOf<ZoomInZoomOut> {
public:
    std::vector<platform::Handle<platform::Object>> transforms;
    float vlZoomIn = 0;
    float vlZoomOut = 0;
    const char* typeName() const override { return "ZoomInZoomOut"; }
};

}  // namespace dressing
