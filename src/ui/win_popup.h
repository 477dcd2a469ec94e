// The win popup: the level's reward of 100 coins, or 300 after a rewarded ad. The coins burst, the
// counter rolls up, and four seconds later the popup closes and the story picture flies into the
// diary, which then writes the level's entry.
//
// The claim is saved at once, as one durable write: the new balance, the level's advance and the
// end of the first run. A game closed between the claim and the diary keeps the coins and does not
// offer the same level (and its reward) again; the diary later writes the same values.
#pragma once

#include <cstdint>

#include "platform/time/routine.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"

namespace ui {

class WinPopUp : public platform::ComponentOf<WinPopUp> {
public:
    static constexpr int kReward = 100;
    static constexpr int kRewardX3 = 300;
    static constexpr const char* kRewardSource = "x3rewards";
    static constexpr float kWideRaise = 150;
    static constexpr float kWideScale = 0.9f;
    static constexpr float kCloseDelay = 4;     // real time, from the claim to the flight
    static constexpr float kFlightSeconds = 3;  // the picture into the page, the book to it
    static constexpr float kSettleSeconds = 2;  // the book back to the middle
    static constexpr float kPictureScale = 0.335f;
    static constexpr double kStoredWaitSeconds = 3;  // real time the coins wait for the storage

    platform::Handle<platform::Object> container;
    platform::Handle<platform::Object> adsBtn;
    platform::Handle<UIButton> noTksBtn;
    platform::Handle<platform::Object> coinPos, coinMovePos;
    platform::Handle<platform::SkeletonView> coinSkel;
    platform::Handle<platform::Text> coinText;
    platform::Handle<platform::Text> rewardAmountLabel;
    int coinIndex = 0;
    // The level the claimed reward is for (the current level when it was claimed).
    int wonLevel = 0;

    void OnOpen();
    void OnClose();
    void OnClickClaimX3Coin();
    void OnClickCompleteLevel();
    void ClaimCoin();
    void ClaimCoinX3();
    void CompleteCoinBegin();
    void CoinCompleteMove();
    void OpenListLevels();

    bool isOpen() const;
    const char* typeName() const override { return "WinPopUp"; }

private:
    void claim(int reward);
    platform::Routine ShowCoinsWhenStored();
    void showCoins();
    void fly();
    // Moves on at each opening and claim, so a claim or flight left from an earlier win is dropped.
    std::uint64_t round_ = 0;
    bool claimed_ = false;
    bool raised_ = false;
};

}  // namespace ui
