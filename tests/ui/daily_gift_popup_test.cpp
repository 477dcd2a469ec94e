/*
 * Plays the daily gift through the real diary screen, with a clock that moves only when a test
 * moves it. Taps go to the gift button and the card, and the results are read back from labels,
 * the badge and the saved values. Game time and calendar time are separate here: running the game
 * lets screens update, while changing the clock's fields makes a new day. A test therefore moves
 * the clock first and then runs the game so that the diary can notice.
 */
#include <gtest/gtest.h>

#include "core/daily_gift.h"
#include "platform/render/screen_boxes.h"
#include "support/play_fixture.h"
#include "ui/daily_gift_popup.h"
#include "ui/toast.h"

namespace {

// Running the game for seconds does not advance either value. The offset of 0 makes the local day
// the same as the UTC day.
class StoppedClock final : public core::GiftClock {
public:
    std::int64_t wall = 1798790400;  // 31 Dec 2026, 00:00 UTC
    double mono = 0;
    std::int64_t wallSeconds() const override { return wall; }
    int utcOffsetSeconds(std::int64_t) const override { return 0; }
    double monotonicSeconds() const override { return mono; }
};

class DailyGiftPlay : public testing_support::PlayTest {
protected:
    // Installed before start(), so the game never sees the real date, and removed in the
    // destructor's body, before the clock member is destroyed.
    DailyGiftPlay() { core::GiftClock::setCurrent(&clock); }
    ~DailyGiftPlay() override { core::GiftClock::setCurrent(nullptr); }

    // Looked up on each call and not kept, since reopen() starts the game again and old references
    // would not survive it. The game must be running, as nothing here checks for null.
    ui::DailyGiftPopUp& gift() { return *find("HUD/UIRoot/Screen/DailyGift")->getComponent<ui::DailyGiftPopUp>(); }
    std::string shown(const char* path) {
        return find(std::string("HUD/UIRoot/Screen/DailyGift/Panel/Card/") + path)->getComponent<platform::Text>()->text;
    }
    // True only if the badge and all its parents are active, so a hidden diary also counts as
    // unmarked.
    bool marked() { return find("HUD/UIRoot/Screen/DiaryExtras/Gift/Due")->activeInHierarchy(); }
    std::string diaryCoins() { return ui::UIController::Instance->coinText->text; }

    StoppedClock clock;
};

// The coins go from 40 to 60 with day 1's 20, then to 90 with day 2's 30.
TEST_F(DailyGiftPlay, TheDiaryOffersTheGiftOnceADayAndPaysItWithTheCoinsShown) {
    start(40, /*returning=*/true);
    runSeconds(1.5);
    ASSERT_TRUE(find("HUD/UIRoot/Screen/DiaryExtras/Gift")->activeInHierarchy()) << "the diary shows the gift";
    EXPECT_TRUE(marked()) << "a first gift is due at once";
    {
        // The mark is the gift's badge, drawn on the button's corner, clear of the remove-ads button.
        const auto own = platform::ownScreenBoxes(engine());
        const platform::Object& due = *find("HUD/UIRoot/Screen/DiaryExtras/Gift/Due");
        const platform::Image* badge = due.getComponent<platform::Image>();
        // The sprite is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(badge && badge->sprite);
        EXPECT_EQ(badge->sprite->resourcePath(), "Art/UI/Popup/badge_due");
        const platform::ScreenBox mark = own.at(&due);
        EXPECT_TRUE(mark.overlaps(own.at(find("HUD/UIRoot/Screen/DiaryExtras/Gift"))));
        EXPECT_FALSE(mark.overlaps(own.at(find("HUD/UIRoot/Screen/DiaryExtras/NoAds"))));
    }

    tap(gift().giftBtn->object());
    ASSERT_TRUE(gift().isOpen());
    EXPECT_EQ(shown("Day"), "Day 1 of 7");
    EXPECT_EQ(shown("Reward"), "+20 coins");
    tap(*find("HUD/UIRoot/Screen/DailyGift/Panel/Card/Claim"));
    // Gives the claim a few frames to close the card, pay and show its toast.
    runSeconds(0.2);
    EXPECT_FALSE(gift().isOpen());
    EXPECT_EQ(diaryCoins(), "60");
    EXPECT_EQ(ui::Toast::Instance->showing(), "Day 1 of 7: +20 coins");
    EXPECT_FALSE(marked());

    // Later the same day: nothing to claim.
    clock.wall += 10 * 3600;
    // Both clocks move by the same ten hours, so they agree on how much time has passed.
    clock.mono += 10 * 3600;
    tap(gift().giftBtn->object());
    EXPECT_EQ(shown("Day"), "See you tomorrow!");
    EXPECT_FALSE(find("HUD/UIRoot/Screen/DailyGift/Panel/Card/Claim")->activeInHierarchy());
    tap(*find("HUD/UIRoot/Screen/DailyGift/Panel/Card/Close"));

    // The next morning, with the diary still open: the mark comes back and day 2 pays more.
    clock.wall += 16 * 3600;
    clock.mono += 16 * 3600;
    // With the first jump this is 26 hours after the claim, so the date has changed. The diary was
    // never closed, so the mark can return only if the open screen checks again by itself.
    runSeconds(1.5);
    EXPECT_TRUE(marked());
    tap(gift().giftBtn->object());
    EXPECT_EQ(shown("Day"), "Day 2 of 7");
    tap(*find("HUD/UIRoot/Screen/DailyGift/Panel/Card/Claim"));
    runSeconds(0.2);
    EXPECT_EQ(diaryCoins(), "90");

    // What was paid is saved with the streak: the game opened again offers nothing more today.
    reopen();
    runSeconds(1.5);
    EXPECT_FALSE(marked());
    // Read from the saved game, not from a label, since the point is what survived the reopening.
    EXPECT_EQ(core::Module::cr_Coin(), 90);
}

TEST_F(DailyGiftPlay, TheSeventhDayUnlocksAnItemThatTookAnAd) {
    start(0, /*returning=*/true);
    // Six days claimed, the last yesterday.
    platform::SettingsStore& save = *core::Module::store();
    save.setString("daily_gift_last_claim", std::to_string(clock.wall - 24 * 3600));
    // The claim time and the day number describe the same yesterday and must agree. With a streak
    // of 6 behind it, today's claim is the seventh. The values are written after the start, so the
    // gift has to pick them up from the store while the game runs.
    save.setInt("daily_gift_last_day", int(core::DailyGift::localDay(clock.wall, 0)) - 1);
    save.setInt("daily_gift_streak", 6);
    runSeconds(1.5);
    tap(gift().giftBtn->object());
    EXPECT_EQ(shown("Reward"), "+100 coins and a new item");
    tap(*find("HUD/UIRoot/Screen/DailyGift/Panel/Card/Claim"));
    runSeconds(0.2);

    const auto& unlocked = core::GameManager::Instance->clothUnlockData.clothDatas;
    // Must hold before the first entry is read below. Which item is unlocked is left open; only
    // the count is fixed.
    ASSERT_EQ(unlocked.size(), 1u);
    // Saved with the coins: the game opened again has it.
    core::ClothUnlockData saved;
    // A fresh object that shares nothing with the game manager's, so its single entry can only
    // have come from the store.
    saved.LoadData();
    ASSERT_EQ(saved.clothDatas.size(), 1u);
    EXPECT_EQ(saved.clothDatas[0].clothId, unlocked[0].clothId);
    EXPECT_EQ(core::Module::cr_Coin(), 100);
    // The seventh claim leaves the streak at 7; it is not set back at the moment of paying.
    EXPECT_EQ(save.getInt("daily_gift_streak"), 7);
}

}  // namespace
