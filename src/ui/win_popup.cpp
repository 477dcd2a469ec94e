/*
 * Runs the end of a won level, from the reward panel to the story picture's flight into the diary.
 * OnOpen resets the panel, then one of the two buttons leads to claim(), which records coins and
 * progress, and to OpenListLevels(), which schedules fly(). The coin animation and the flight then
 * run side by side, neither waiting for the other. Delayed callbacks compare round_ with the value
 * they captured, and claimed_ limits each opening to one reward.
 */
#include "ui/win_popup.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "ui/ui_controller.h"
#include "ui/ui_ports.h"
#include "ui/win_ports.h"

namespace ui {

using platform::Handle;
using platform::Object;
using platform::Vec3;

// A panel under a hidden parent counts as closed, and so does a missing one.
bool WinPopUp::isOpen() const {
    const Object* panel = container.get();
    return panel && panel->activeInHierarchy();
}

void WinPopUp::OnOpen() {
    // Callbacks left from an earlier opening hold the old number: one captured in round 4 finds 5
    // here and does nothing.
    ++round_;
    claimed_ = false;
    platform::setActive(adsBtn, true);
    if (UIButton* plain = noTksBtn.get()) plain->object().setActive(true);
    // Raised once: the popup is reused for every win, and a second raise would push it off the top.
    const platform::Camera* camera = engine().mainCamera();
    if (Object* panel = container.get(); panel && camera && camera->aspect() >= UIController::kWideAspect && !raised_) {
        raised_ = true;
        panel->setLocalPosition({0, panel->localPosition().y + kWideRaise, 0});
        panel->setLocalScale({kWideScale, kWideScale, kWideScale});
    }
    if (Object* coin = coinPos.get(); coin && coinMovePos) coin->setPosition(coinMovePos->position());
    // The balance before the reward. claim() builds the new total on this figure, not on a fresh
    // read.
    coinIndex = core::Module::cr_Coin();
    if (platform::Text* text = coinText.get()) text->text = std::to_string(coinIndex);
    if (platform::Text* label = rewardAmountLabel.get()) label->text = std::to_string(kReward);
    platform::setActive(container, true);
    // The back key leaves the reward to be claimed.
    if (Object* panel = container.get()) engine().cards().opened("WinPopUp", *panel);
    // The dressing display has no place over the finished picture.
    if (UIGamePlay* display = UIController::gamePlay(); display && display->object().activeSelf()) display->OnClose();
    if (core::Module::isFirstOpen())
        if (core::GameManager* manager = core::GameManager::Instance.get()) manager->SavedCharacterData.SaveData();
    const Handle<WinPopUp> self(this);
    if (UIButton* plain = noTksBtn.get())
        plain->SetUpEvent([self] {
            if (self) self->OnClickCompleteLevel();
        });
}

// Hides the panel only. round_ and claimed_ stand until the next OnOpen, so a late callback is
// still judged against this win.
void WinPopUp::OnClose() {
    platform::setActive(container, false);
}

// Unlike the plain button, this one leaves claimed_ unset until the ad pays, so the plain reward
// can still be taken if no ad plays.
void WinPopUp::OnClickClaimX3Coin() {
    if (claimed_) return;
    const Handle<WinPopUp> self(this);
    const std::uint64_t round = round_;
    // Only an ad watched to its end pays; one not ready, failed or closed early leaves both buttons.
    showRewardedAd(
        [self, round] {
            WinPopUp* popup = self.get();
            // The popup may be gone, open for another win, or already paid through the plain
            // button by the time the ad ends.
            if (!popup || popup->round_ != round || popup->claimed_) return;
            popup->claimed_ = true;
            platform::setActive(popup->adsBtn, false);
            if (UIButton* plain = popup->noTksBtn.get()) plain->object().setActive(false);
            popup->ClaimCoinX3();
            popup->OpenListLevels();
        },
        kRewardSource);
}

void WinPopUp::OnClickCompleteLevel() {
    // A second tap, or one on the other button while an interstitial plays, claims nothing more.
    if (claimed_) return;
    claimed_ = true;
    const Handle<WinPopUp> self(this);
    const std::uint64_t round = round_;
    showInterstitialAtPosition(core::InterstitialPosition::ShowWinPopup, [self, round] {
        WinPopUp* popup = self.get();
        // claimed_ is not tested here, because the tap that started this callback set it itself.
        if (!popup || popup->round_ != round) return;
        platform::setActive(popup->adsBtn, false);
        if (UIButton* plain = popup->noTksBtn.get()) plain->object().setActive(false);
        popup->OpenListLevels();
        popup->ClaimCoin();
    });
}

void WinPopUp::ClaimCoin() {
    claim(kReward);
}

void WinPopUp::ClaimCoinX3() {
    if (platform::Text* label = rewardAmountLabel.get()) label->text = std::to_string(kRewardX3);
    claim(kRewardX3);
}

// The level won is read before currentLevel moves on, since fly() needs it later. Winning level 3
// with 2 levels won stores current level 4, if the catalogue has one, and 3 levels won.
void WinPopUp::claim(int reward) {
    coinIndex = core::Module::AddCoins(coinIndex, reward);
    wonLevel = core::Module::currentLevel();
    const int next = UIController::levelAfter(wonLevel);
    const int coins = coinIndex;
    // Coins and progress are recorded before the burst starts, so the animation only presents a
    // total already set.
    core::Module::Together([&] {
        core::Module::cr_Coin(coins);
        core::Module::currentLevel(next);
        // Replaying an older level must not lower the count: with 7 won, winning level 3 again
        // leaves 7.
        core::Module::levelsWon(std::max(core::Module::levelsWon(), wonLevel));
        core::Module::isFirstOpen(false);
    });

    platform::SkeletonView* burst = coinSkel.get();
    if (!burst) return CoinCompleteMove();
    burst->object().setActive(true);
    const Handle<WinPopUp> self(this);
    // "Begin" leads to "End" and that to CoinCompleteMove(); wherever the burst is missing, the
    // chain skips straight to the coins.
    burst->setAnimation(0, "Begin", false).onComplete([self] {
        if (self) self->CompleteCoinBegin();
    });
}

void WinPopUp::CompleteCoinBegin() {
    platform::SkeletonView* burst = coinSkel.get();
    if (!burst) return CoinCompleteMove();
    const Handle<WinPopUp> self(this);
    burst->setAnimation(0, "End", false).onComplete([self] {
        if (self) self->CoinCompleteMove();
    });
}

void WinPopUp::CoinCompleteMove() {
    if (platform::SkeletonView* burst = coinSkel.get()) burst->object().setActive(false);
    // The coins show once the save that holds them has reached the device's storage (a browser
    // copies it there after the write), so a player who closes the game at the sight of them keeps
    // them. A storage that never answers holds them back no longer than kStoredWaitSeconds.
    if (core::Module::Stored() || !object().activeInHierarchy()) return showCoins();
    startRoutine(ShowCoinsWhenStored());
}

platform::Routine WinPopUp::ShowCoinsWhenStored() {
    // The deadline is fixed once, in real time, and the wait ends at whichever comes first, the
    // stored save or the deadline.
    const double until = engine().time().realTime + kStoredWaitSeconds;
    co_await platform::waitUntil([this, until] { return core::Module::Stored() || engine().time().realTime >= until; });
    showCoins();
}

void WinPopUp::showCoins() {
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->coinJingle);
    if (platform::Text* text = coinText.get())
        engine().tweens().typeText(*text, std::to_string(coinIndex), 1.0f, true);
}

void WinPopUp::OpenListLevels() {
    const Handle<WinPopUp> self(this);
    const std::uint64_t round = round_;
    // Reopening the popup within the delay cancels this flight through the round check.
    engine().tweens().delayedCall(kCloseDelay, [self, round] {
        if (WinPopUp* popup = self.get(); popup && popup->round_ == round) popup->fly();
    });
}

void WinPopUp::fly() {
    OnClose();
    UIController* root = UIController::Instance.get();
    if (!root) return platform::logWarning("WinPopUp: no diary to fly into");
    WonLevel* won = WonLevel::port.get();
    // Picks the page: an odd level goes to index 0 and an even one to 1, so level 5 gives 0 and
    // level 4 gives 1. Without a bound port it is 0.
    const int d = won && won->wonLevelNumber() % 2 == 0 ? 1 : 0;

    if (won)
        if (platform::Routine hold = won->handTakesStory()) startRoutine(std::move(hold));
    Object* picture = won ? won->storyPicture() : nullptr;
    Object* bone = d < int(root->diaryBonePos.size()) ? root->diaryBonePos[d].get() : nullptr;
    auto& tweens = engine().tweens();
    if (picture && bone) {
        picture->setParent(bone, true);
        // The target is local to the bone, so the picture still lands on it if the bone moves
        // during the flight.
        tweens.localMove(*picture, Vec3{0, 0, 0}, kFlightSeconds);
        tweens.scale(*picture, kPictureScale, kFlightSeconds);
    }
    root->ShowUIButton(false);
    // claim() has already moved currentLevel on. After winning level 4 it may be 5, which belongs
    // to the next spread, while the picture belongs with 3 and 4.
    root->prepareSpread(wonLevel > 0 ? wonLevel : core::Module::currentLevel());

    const Handle<Object> landed(picture);
    const int level = wonLevel > 0 ? wonLevel : core::Module::currentLevel();
    // Keeps the picture before the diary is shown, so the page already has it. The level is
    // captured by value; the port variable named level hides it only within its own if statement.
    auto land = [landed, level] {
        if (WonLevel* level = WonLevel::port.get()) level->storyLanded();
        UIController* diary = UIController::Instance.get();
        if (!diary) return;
        if (landed) diary->keepStoryPicture(*landed, level);
        diary->ShowDiary_WinPopup();
    };
    Object* book = root->diaryBook.get();
    Object* stop = d < int(root->diaryMovePos.size()) ? root->diaryMovePos[d].get() : nullptr;
    if (!book) return land();
    const Handle<Object> movingBook(book);
    // Without a stop the book tweens to where it already is, which keeps the landing timed after
    // the picture's flight.
    tweens.move(*book, stop ? stop->position() : book->position(), kFlightSeconds).onComplete([movingBook, land] {
        Object* b = movingBook.get();
        // If the book disappears midway, landing still runs, so the diary opens all the same.
        if (!b) return land();
        b->engine().tweens().localMove(*b, Vec3{0, 0, 0}, kSettleSeconds).onComplete(land);
    });
}

}  // namespace ui
