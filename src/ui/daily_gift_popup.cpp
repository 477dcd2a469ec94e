/*
 * Shows the daily gift and pays it out. OnOpen fills the popup from today's offer and raises the
 * UI root's isClickNext; OnClose lowers it, and a claim ends in OnClose too, so the two calls must
 * stay paired. What a claim reports comes from the offer that the claim returns, not from the one
 * read at opening. The due mark is kept apart from the popup and follows the offer through
 * refresh.
 */
#include "ui/daily_gift_popup.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/daily_gift.h"
#include "core/module.h"
#include "ui/closet_ports.h"
#include "ui/localized_text.h"
#include "ui/toast.h"
#include "ui/ui_controller.h"

namespace ui {

namespace {

std::string dayLine(int day) {
    return interfaceLine("gift_day", {{"day", std::to_string(day)}, {"days", std::to_string(core::DailyGift::kStreakDays)}});
}

std::string rewardLine(const core::GiftOffer& offer) {
    return interfaceLine(offer.item ? "gift_coins_item" : "gift_coins", {{"coins", std::to_string(offer.coins)}});
}

}  // namespace

void DailyGiftPopUp::OnActivate() {
    const platform::Handle<DailyGiftPopUp> self(this);
    if (UIButton* button = giftBtn.get())
        button->SetUpEvent([self] {
            if (DailyGiftPopUp* popup = self.get()) popup->OnOpen();
        });
    if (UIButton* button = claimBtn.get())
        button->SetUpEvent([self] {
            if (DailyGiftPopUp* popup = self.get()) popup->OnClickClaim();
        });
    for (const auto& close : closeBtns)
        if (UIButton* button = close.get())
            button->SetUpEvent([self] {
                if (DailyGiftPopUp* popup = self.get()) popup->OnClose();
            });
    // Hidden directly rather than through OnClose, which would also lower isClickNext, a flag that
    // something else may hold at this point.
    platform::setActive(container, false);
    refresh();
}

bool DailyGiftPopUp::isOpen() const {
    const platform::Object* panel = container.get();
    return panel && panel->activeInHierarchy();
}

void DailyGiftPopUp::refresh() {
    platform::setActive(dueMark, core::DailyGift::today().due);
}

void DailyGiftPopUp::OnTick() {
    const UIButton* button = giftBtn.get();
    if (!button || !button->object().activeInHierarchy()) return;
    // Real time, so a changed game speed does not alter the one-second pace. The count stands
    // still while the button is hidden.
    sinceCheck_ += engine().time().realDeltaTime;
    if (sinceCheck_ < 1) return;
    // The remainder is dropped: a frame of 2.5 s leads to one refresh, not two.
    sinceCheck_ = 0;
    refresh();
}

void DailyGiftPopUp::OnOpen() {
    UIController* root = UIController::Instance.get();
    // The flag already raised means the screen has taken a click, so this one is ignored. With no
    // UI root the popup still opens, just without the flag.
    if (root && root->isClickNext) return;
    if (root) root->isClickNext = true;
    const core::GiftOffer offer = core::DailyGift::today();
    if (platform::Text* day = dayText.get()) day->text = offer.due ? dayLine(offer.day) : interfaceLine("gift_none_title");
    if (platform::Text* reward = rewardText.get())
        reward->text = offer.due ? rewardLine(offer) : interfaceLine("gift_none_say");
    if (UIButton* claim = claimBtn.get()) claim->object().setActive(offer.due);
    platform::setActive(container, true);
}

void DailyGiftPopUp::OnClose() {
    if (UIController* root = UIController::Instance.get()) root->isClickNext = false;
    platform::setActive(container, false);
}

void DailyGiftPopUp::OnClickClaim() {
    // The callback answers whether an item was really given: false with no wardrobe bound or
    // nothing left to unlock.
    const core::GiftOffer paid = core::DailyGift::claim([] {
        core::ClothData item;
        Wardrobe* wardrobe = Wardrobe::port.get();
        return wardrobe && wardrobe->giveRewardItem(item);
    });
    // Nothing was paid, so the popup closes without the sound, the coin update or the toast.
    if (!paid.due) return OnClose();
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->coinJingle);
    if (UIController* root = UIController::Instance.get())
        if (platform::Text* coins = root->coinText.get()) coins->text = std::to_string(core::Module::cr_Coin());
    Toast::Show(interfaceLine("gift_claimed", {{"day", dayLine(paid.day)}, {"reward", rewardLine(paid)}}));
    OnClose();
    refresh();
}

}  // namespace ui
