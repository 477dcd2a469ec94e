/*
 * Runs the book's items from press to unlock or pick-up, and keeps each cell's item shown or
 * hidden. A press is read every frame until it counts as a take or a swipe, and the release
 * settles what is still undecided. Taking an unlocked item hands it to the carrier, while a locked
 * one goes through coins or an ad and is recorded in the game manager's unlock list. Cells follow
 * the character through two module events, which they listen to only while active.
 */
#include "dressing/cloth_slot.h"
#include "audio/sound_manager.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/dressing_ports.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/scene/tween.h"
#include "ui/ui_game_play.h"
#include "ui/ui_ports.h"

namespace dressing {

namespace {

// Null when there is no game manager; then nothing counts as unlocked before and a new unlock is
// not saved. The list belongs to the manager.
core::ClothUnlockData* unlockList() {
    core::GameManager* manager = core::GameManager::Instance.get();
    return manager ? &manager->clothUnlockData : nullptr;
}

bool unlockedBefore(const std::string& clothId) {
    const core::ClothUnlockData* list = unlockList();
    return list && std::any_of(list->clothDatas.begin(), list->clothDatas.end(),
                               [&](const core::ClothData& d) { return d.clothId == clothId; });
}

// Searches from the start after each erase: "male-hair-male-2" becomes "hair-male-2", then
// "hair-2". The text to remove must not be empty, since an empty match is found forever.
void removeAll(std::string& text, std::string_view what) {
    for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}

}  // namespace

// The item

void ClothSlot::OnActivate() {
    // The cell is taken from the parent at this moment, so the item must be sitting in its cell
    // when activated. Later moves rely on slotDrop to find the way back.
    rectTransform = &object();
    originPos = object().position();
    if (platform::Object* cell = object().parent()) slotDrop = cell->getComponent<SlotDrop>();
    platform::setActive(coinUnlock, false);
    platform::setActive(rewardUnlock, false);
    if (clothData.unlock == core::UnlockCloth::Unlock) return;
    if (unlockedBefore(clothData.clothId)) {
        isUnlockCloth = true;
        clothData.unlock = core::UnlockCloth::Unlock;
        return;
    }
    // A coin lock holds while the player can pay the price (exactly the price buys it); with fewer
    // coins only a rewarded ad unlocks the item.
    if (core::Module::cr_Coin() < clothData.clothCoin) {
        // The new lock is written into clothData itself, because Take and ShowLock read it there
        // to choose between coins and an ad.
        isUnlockCloth = false;
        clothData.unlock = core::UnlockCloth::LockReward;
    }
    CheckUnlockCloth();
}

// Brings isUnlockCloth and the badges in line with clothData.unlock. The reloaded list does not
// alter that value here, so callers set it beforehand. The lock cases only switch their own badge
// on and count on OnActivate having hidden both.
void ClothSlot::CheckUnlockCloth() {
    if (core::ClothUnlockData* list = unlockList()) list->LoadData();
    switch (clothData.unlock) {
        case core::UnlockCloth::None:
            isUnlockCloth = true;
            break;
        case core::UnlockCloth::Unlock:
            isUnlockCloth = true;
            platform::setActive(rewardUnlock, false);
            platform::setActive(coinUnlock, false);
            break;
        case core::UnlockCloth::LockCoin:
            isUnlockCloth = false;
            if (platform::Text* price = coinText.get()) price->text = std::to_string(clothData.clothCoin);
            platform::setActive(coinUnlock, true);
            break;
        case core::UnlockCloth::LockReward:
            isUnlockCloth = false;
            platform::setActive(rewardUnlock, true);
            break;
    }
}

// The state is set before the routine starts, because watchPress tests pressing_ and reading_ in
// its loop.
void ClothSlot::OnPointerPress(const platform::PointerEvent& e) {
    pressAt_ = e.pressPosition;
    pressTime_ = engine().time().realTime;
    reading_ = ItemPress::Reading::Undecided;
    pressing_ = true;
    startRoutine(watchPress());
}

ItemPress::Reading ClothSlot::readPress(platform::Vec2 finger) const {
    const float units = ItemPress::unitsPerPixel(engine().screenSize());
    return ItemPress::read((finger - pressAt_) * units, engine().time().realTime - pressTime_);
}

// Reads the finger once a frame, so a take can happen while it is still down. Once reading_ leaves
// Undecided the release will not read again, which keeps one press to one Take.
platform::Routine ClothSlot::watchPress() {
    while (pressing_ && reading_ == ItemPress::Reading::Undecided) {
        reading_ = readPress(engine().input().pointerPosition());
        if (reading_ == ItemPress::Reading::Take) Take();
        if (reading_ != ItemPress::Reading::Undecided) co_return;
        co_await platform::nextFrame();
    }
}

// Clearing pressing_ ends watchPress. A press still undecided gets a last reading at the release
// point, and if that settles nothing it was a tap. A swipe turns the page only here: pressed at x
// 300 and released at 120, pageSwiped gets true.
void ClothSlot::OnPointerRelease(const platform::PointerEvent& e) {
    pressing_ = false;
    if (reading_ == ItemPress::Reading::Undecided) {
        reading_ = readPress(e.position);
        if (reading_ == ItemPress::Reading::Take) Take();
        if (reading_ == ItemPress::Reading::Undecided) ShowLock();
    }
    if (reading_ == ItemPress::Reading::Swipe)
        if (LevelState* level = LevelState::port.get()) level->pageSwiped(pressAt_.x > e.position.x);
}

void ClothSlot::ShowLock() {
    if (isUnlockCloth) return;
    platform::Object* badge = clothData.unlock == core::UnlockCloth::LockCoin ? coinUnlock.get() : rewardUnlock.get();
    if (!badge || !badge->activeInHierarchy()) return;
    // From rest each time: taps in a row must not leave it grown.
    engine().tweens().kill(*badge);
    badge->setLocalScale(platform::Vec3::one());
    engine().tweens().punchScale(*badge, platform::Vec3::one() * kPulse, kPulseSeconds, 1);
}

// An unlocked item is ignored while the hand is busy or absent.
void ClothSlot::Take() {
    if (isUnlockCloth) {
        Carrier* hand = Carrier::port.get();
        if (hand && !hand->busy()) hand->pick(*this);
        return;
    }
    if (clothData.unlock == core::UnlockCloth::LockReward)
        UnlockClothByReward();
    else if (clothData.unlock == core::UnlockCloth::LockCoin)
        UnlockClothByCoin();
}

// Records the unlock but leaves isUnlockCloth and the badges alone; callers refresh those through
// CheckUnlockCloth. The list is not checked for an existing entry, so calling this twice adds two.
void ClothSlot::unlock(bool byReward) {
    core::ClothData record;
    record.clothId = clothData.clothId;
    record.clothName = clothData.clothName;
    record.clothValue = clothData.clothValue;
    record.clothCoin = clothData.clothCoin;
    record.clothType = clothData.clothType;
    record.unlock = core::UnlockCloth::Unlock;
    clothData.unlock = core::UnlockCloth::Unlock;
    if (core::ClothUnlockData* list = unlockList()) {
        list->clothDatas.push_back(record);
        list->SaveData();
    }
    audio::playEffect(&audio::SoundManager::unlock);
    if (UnlockReports* reports = UnlockReports::port.get()) reports->SendEventUnlockCloth(*this, byReward);
}

void ClothSlot::UnlockClothByCoin() {
    const int coins = core::Module::cr_Coin();
    if (coins < clothData.clothCoin) {
        UnlockClothByReward();
        return;
    }
    // A negative price counts as 0, so a purchase cannot add coins: a price of 100 is passed as
    // -100, a price of -5 as 0.
    const int left = core::Module::AddCoins(coins, -std::max(clothData.clothCoin, 0));
    // The item and what it cost are saved as one write: a crash gives both or neither.
    core::Module::Together([&] {
        unlock(false);
        core::Module::cr_Coin(left);
    });
    if (ui::UIGamePlay* display = ui::UIController::gamePlay())
        if (platform::Text* label = display->coinText.get()) {
            label->richText = true;
            engine().tweens().typeText(*label, std::to_string(left), 1.0f, true);
        }
    // CheckUnlockCloth reloads the list, so it runs after the batch that saved the unlock.
    if (unlockedBefore(clothData.clothId)) CheckUnlockCloth();
}

void ClothSlot::UnlockClothByReward() {
    // The ad's callback may run after this item is gone, so it holds a handle and tests it; a
    // captured raw pointer could dangle.
    platform::Handle<ClothSlot> self = this;
    ui::showRewardedAd(
        [self] {
            if (!self) return;
            self->unlock(true);
            if (unlockedBefore(self->clothData.clothId)) self->CheckUnlockCloth();
        },
        "cloth");
}

// The item joins its cell first, so that the glide to local zero ends at the cell's origin.
// Without a cell it stays where it is.
void ClothSlot::ActionEndDrag() {
    SlotDrop* cell = slotDrop.get();
    if (!cell) return;
    object().setParent(&cell->object(), true);
    engine().tweens().localMove(object(), {0, 0, 0}, kReturnSeconds);
    engine().tweens().scale(object(), 1.0f, kReturnSeconds);
}

// Snaps back at once, with no tween. Scale and position are local, so they are set after the
// parent changes. The event then lets cells holding the same cloth type hide or show their items.
void ClothSlot::BackToBase() {
    if (SlotDrop* cell = slotDrop.get()) object().setParent(&cell->object(), true);
    object().setLocalScale(platform::Vec3::one());
    object().setLocalPosition({0, 0, 0});
    core::Module::Action_Event_ChangeClothSlot(*this);
}

// Goes to local zero, not to the stored originPos.
void ClothSlot::ReturnOriginalPosition() {
    object().setActive(true);
    object().setLocalPosition({0, 0, 0});
}

void ClothSlot::GetClothData() {
    removeAll(clothData.clothName, "male-");
    removeAll(clothData.clothId, "male-");
}

// Finds the badges by position among the cell's children: index 1 is the ad badge, index 2 the
// coin badge. Reordering those children would link the wrong ones.
void ClothSlot::GetUnlock() {
    platform::Object* cell = object().parent();
    if (!cell) return;
    if (platform::Object* second = cell->child(1)) rewardUnlock = second;
    if (platform::Object* third = cell->child(2)) {
        coinUnlock = third;
        std::vector<platform::Text*> texts;
        third->getComponentsInChildren(texts, true);
        if (!texts.empty()) coinText = texts.front();
    }
}

// The cell

ClothSlot* SlotDrop::firstItem() const {
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (ClothSlot* item = object().child(i)->getComponent<ClothSlot>()) return item;
    return nullptr;
}

// Keeps the item's resting position, which onSlotBackClick restores.
void SlotDrop::OnStart() {
    clothSlot = firstItem();
    if (ClothSlot* item = clothSlot.get()) posClothSlot = item->object().localPosition();
    if (LevelState* level = LevelState::port.get()) level->cellShown(*this);
}

void SlotDrop::OnActivate() {
    // The handlers capture this cell, so the tokens are kept for OnDeactivate to remove them.
    changeToken_ =
        core::Module::Event_ChangeClothSlot.add([this](ClothSlot& slot) { onChangeClothSlot(slot); });
    backToken_ =
        core::Module::Event_SlotBackClick.add([this](const core::ClothData& d) { onSlotBackClick(d); });
    // The cell is passed as a parameter because a capture would live in the temporary lambda,
    // which is gone before the routine resumes. The item is looked up after the wait, not before.
    startRoutine([](SlotDrop& cell) -> platform::Routine {
        co_await platform::waitRealSeconds(kCheckDelay);
        ClothSlot* item = cell.clothSlot.get();
        if (!item) co_return;
        const LevelState* level = LevelState::port.get();
        CharacterController* character = level ? level->levelCharacter() : nullptr;
        item->object().setActive(!(character && character->CheckCloth(cell.clothData)));
    }(*this));
}

void SlotDrop::OnDeactivate() {
    if (LevelState* level = LevelState::port.get()) level->cellHidden(*this);
    core::Module::Event_ChangeClothSlot.remove(changeToken_);
    core::Module::Event_SlotBackClick.remove(backToken_);
}

// When coat A is put on, A's cell hides it and the cells of other coats show theirs again; other
// types are left alone.
void SlotDrop::onChangeClothSlot(ClothSlot& slot) {
    ClothSlot* item = clothSlot.get();
    if (!item || item->clothData.clothType != slot.clothData.clothType) return;
    item->object().setActive(item != &slot);
}

// Matches on the cell's own clothData, the copy Generate makes, not on the item's.
void SlotDrop::onSlotBackClick(const core::ClothData& data) {
    ClothSlot* item = clothSlot.get();
    if (!item || clothData.clothName != data.clothName) return;
    item->object().setActive(true);
    item->object().setLocalPosition(posClothSlot);
}

// The prefix is stripped from the item before the copy, so cell and item carry the same name and
// id.
void SlotDrop::Generate() {
    clothSlot = firstItem();
    if (ClothSlot* item = clothSlot.get()) {
        item->GetClothData();
        clothData = item->clothData;
    }
}

void SlotDrop::GetUnlock() {
    if (ClothSlot* item = clothSlot.get()) item->GetUnlock();
}

}  // namespace dressing
