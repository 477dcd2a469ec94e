// A press that starts on a book item: a quick stroke across turns the page and spends nothing; a
// press held still or dragged up or down takes the item (a coin-locked one is bought); a tap on a
// locked one shows its lock.
#include "dressing/item_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/render/screen_boxes.h"
#include "platform/scene/input.h"
#include "services/ads_controller.h"
#include "support/play_fixture.h"

namespace {

using dressing::ItemPress;
using Reading = ItemPress::Reading;

platform::Vec2 stroke(float units, float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {units * std::cos(r), units * std::sin(r)};
}

TEST(ItemPressReading, TellsASwipeFromATakeOnBothSidesOfEachThreshold) {
    struct Case {
        const char* what;
        platform::Vec2 travel;
        double seconds;
        Reading reading;
    };
    const float far = ItemPress::kSwipeUnits + 1, short_ = ItemPress::kSwipeUnits - 1;
    const double inTime = ItemPress::kDecideSeconds - 0.01, late = ItemPress::kDecideSeconds + 0.01;
    const float level = ItemPress::kSwipeDegrees - 2, steep = ItemPress::kSwipeDegrees + 2;
    const Case cases[] = {
        {"far, quick, level: a swipe", stroke(far, level), inTime, Reading::Swipe},
        {"leftwards too", stroke(-far, -level), inTime, Reading::Swipe},
        {"short of the distance, still in time: undecided", stroke(short_, 0), inTime, Reading::Undecided},
        {"short of the distance once the time is up: taken", stroke(short_, 0), late, Reading::Take},
        {"far but late: taken", stroke(far, 0), late, Reading::Take},
        {"far and quick but steep: taken", stroke(far, steep), inTime, Reading::Take},
        {"a small steep move: taken at once", stroke(ItemPress::kMoveUnits + 1, 90), 0.02, Reading::Take},
        {"a jitter under the move threshold: undecided", stroke(ItemPress::kMoveUnits - 1, 90), 0.02,
         Reading::Undecided},
        {"held still past the time: taken", {0, 0}, late, Reading::Take},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemPress::read(c.travel, c.seconds), c.reading) << c.what;
}

class ItemPressInPlay : public testing_support::PlayTest {
protected:
    ItemPressInPlay() { platform::AdMediation::setCurrent(&mediation); }
    ~ItemPressInPlay() override {
        session.reset();
        platform::AdMediation::setCurrent(nullptr);
    }
    // Level 2's book with `coins` in the purse; the first item shown with the lock `lock`.
    dressing::ClothSlot& lockedItem(int coins, core::UnlockCloth lock) {
        start(coins, false, 2);
        for (dressing::ClothSlot* item : itemsShown())
            if (item->clothData.unlock == lock) return *item;
        ADD_FAILURE() << "no item of that lock on level 2's first pages";
        return *itemsShown().front();
    }
    std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        for (dressing::ClothSlot* item : itemsShown()) ids.push_back(item->clothData.clothId);
        return ids;
    }
    // Down on `item`, moved by `units` (layout units, y down as on the screen) over `frames`
    // frames, held `holdFrames` more, then up; plays on a second for whatever follows.
    void stroke(const dressing::ClothSlot& item, platform::Vec2 units, int frames, int holdFrames = 0) {
        platform::Input& input = engine().input();
        const platform::Vec2 from = onScreen(item.object());
        // The input's y runs up.
        const platform::Vec2 by{units.x, -units.y};
        input.press(from);
        for (int f = 1; f <= frames; ++f) input.moveTo(from + by * (float(f) / float(frames)));
        for (int f = 0; f < holdFrames; ++f) input.moveTo(from + by);
        input.release();
        runSeconds(1.2);
    }
    platform::LocalAdMediation mediation;
};

TEST_F(ItemPressInPlay, AQuickStrokeAcrossAPricedItemTurnsThePageAndSpendsNothing) {
    dressing::ClothSlot& priced = lockedItem(500, core::UnlockCloth::LockCoin);
    const std::string id = priced.clothData.clothId;
    const std::vector<std::string> before = shownIds();
    // 320 units left in 8 frames (133 ms): a swipe, wherever it starts.
    stroke(priced, {-320, 0}, 8);
    EXPECT_NE(shownIds(), before) << "the next pages show";
    EXPECT_EQ(core::Module::cr_Coin(), 500);
    EXPECT_EQ(priced.clothData.unlock, core::UnlockCloth::LockCoin) << id << " stays locked";
}

TEST_F(ItemPressInPlay, ADeliberateDragOrAHeldPressOnAPricedItemBuysItWithoutTurningThePage) {
    struct Case {
        const char* what;
        platform::Vec2 units;
        int frames, holdFrames;
    };
    const Case cases[] = {
        {"dragged up", {0, -120}, 8, 0},
        {"a stroke across too slow for a swipe", {-80, 0}, 24, 0},
        {"held still", {0, 0}, 1, 12},
    };
    for (const Case& c : cases) {
        dressing::ClothSlot& priced = lockedItem(500, core::UnlockCloth::LockCoin);
        const int price = priced.clothData.clothCoin;
        const std::vector<std::string> before = shownIds();
        stroke(priced, c.units, c.frames, c.holdFrames);
        EXPECT_EQ(core::Module::cr_Coin(), 500 - price) << c.what;
        EXPECT_EQ(shownIds(), before) << c.what << ": the same pages show";
        // The next case starts from a fresh save, the item locked again.
        session.reset();
        std::filesystem::remove(save / "settings.json");
    }
}

TEST_F(ItemPressInPlay, ATapOnALockedItemPulsesItsBadgeAndSpendsNothing) {
    for (core::UnlockCloth lock : {core::UnlockCloth::LockCoin, core::UnlockCloth::LockReward}) {
        dressing::ClothSlot& item = lockedItem(lock == core::UnlockCloth::LockCoin ? 500 : 0, lock);
        const int coins = core::Module::cr_Coin();
        platform::Object& badge = lock == core::UnlockCloth::LockCoin ? *item.coinUnlock : *item.rewardUnlock;
        platform::ScreenBox rest, swollen;
        ASSERT_TRUE(platform::drawnBox(badge, platform::ownScreenBoxes(engine()), rest));
        tap(item.object());
        runSeconds(dressing::ClothSlot::kPulseSeconds / 4);
        ASSERT_TRUE(platform::drawnBox(badge, platform::ownScreenBoxes(engine()), swollen));
        EXPECT_GT(swollen.size.x, rest.size.x * 1.05f) << "the badge swells";
        runSeconds(1);
        EXPECT_EQ(core::Module::cr_Coin(), coins);
        EXPECT_EQ(item.clothData.unlock, lock);
        EXPECT_FALSE(mediation.showing()) << "no ad plays";
        session.reset();
        std::filesystem::remove(save / "settings.json");
    }
}

}  // namespace
