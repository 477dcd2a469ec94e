// The diary's daily gift: a button on the diary screen (marked while a gift is due) and its popup,
// which shows the streak's day and its coins and pays them once (core/daily_gift.h has the rule).
#pragma once

#include <vector>

#include "platform/scene/widgets.h"
#include "platform/util/handle.h"
#include "ui/ui_button.h"

namespace ui {

class DailyGiftPopUp : public platform::ComponentOf<DailyGiftPopUp> {
public:
    platform::Handle<platform::Object> container;
    platform::Handle<UIButton> giftBtn, claimBtn;
    std::vector<platform::Handle<UIButton>> closeBtns;
    platform::Handle<platform::Object> dueMark;
    platform::Handle<platform::Text> dayText, rewardText;

    void OnOpen();
    void OnClose();
    void OnClickClaim();
    bool isOpen() const;
    // The button's mark follows whether a gift is due.
    void refresh();

    void OnActivate() override;
    // While the button shows, the mark is checked once a second: midnight may pass on the diary.
    void OnTick() override;
    const char* typeName() const override { return "DailyGiftPopUp"; }

private:
    double sinceCheck_ = 0;
};

}  // namespace ui
