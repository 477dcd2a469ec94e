// The dressing step of the shipped game, played with a finger: what she wears, what the book
// shows and what the bar says.
#include <gtest/gtest.h>

#include <algorithm>

#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "flow/level_controller.h"
#include "platform/scene/input.h"
#include "support/play_fixture.h"

namespace {

using Cloth = core::CharacterCloth;

class DressingPlay : public testing_support::PlayTest {
protected:
    void SetUp() override { start(); }

    // Returns the first listed cell that has the type, is unlocked and is active, or null when
    // there is none, so callers must assert the pointer. A cell emptied by wearing its item is
    // inactive and would no longer be found.
    dressing::ClothSlot* shownItem(Cloth type) {
        for (dressing::ClothSlot* item : itemsShown())
            if (item->clothData.clothType == type && item->isUnlockCloth && item->object().activeSelf()) return item;
        return nullptr;
    }
    dressing::SlotAnim* slotFor(Cloth type) {
        // The first slot of the type wins, and empty entries in the list are passed over.
        for (const auto& slot : heroine().slotCloths)
            if (slot && slot->typeCloth == type) return slot.get();
        return nullptr;
    }
};

TEST_F(DressingPlay, AnItemCarriedOntoHerIsWornLeavesTheBookAndATapTakesItOffAgain) {
    dressing::ClothSlot* shirt = shownItem(Cloth::Shirt);
    dressing::SlotAnim* slot = slotFor(Cloth::Shirt);
    ASSERT_TRUE(shirt && slot);
    // A copy, so the check on what she wears does not depend on what the cell holds once its item
    // is gone.
    const core::ClothData worn = shirt->clothData;

    EXPECT_TRUE(drag(shirt->object(), slot->object(), {0, -200}));
    runSeconds(0.6);
    EXPECT_TRUE(heroine().CheckCloth(worn)) << "she wears " << worn.clothName;
    EXPECT_FALSE(shirt->object().activeSelf()) << "its cell is empty while she wears it";
    // The bar carries the score itself, unscaled; the same equality is checked again after the
    // item comes off.
    EXPECT_FLOAT_EQ(display().winSlider->value(), float(heroine().scoreChangeCloth()));

    platform::Vec2 at;
    ASSERT_TRUE(app::Finger::spotOn(slot->object(), at));
    tap(at);
    runSeconds(0.6);
    EXPECT_FALSE(slot->isEquiped());
    EXPECT_TRUE(shirt->object().activeSelf()) << "back in the book";
    EXPECT_FLOAT_EQ(display().winSlider->value(), float(heroine().scoreChangeCloth()));
}

TEST_F(DressingPlay, HerFaceStaysOnScreenWhileTheHandCarriesAnItemOverHer) {
    dressing::ClothSlot* shoes = shownItem(Cloth::Shoes);
    ASSERT_TRUE(shoes);
    // The camera follows the finger while it is held: it must not climb off the room.
    const platform::Vec2 from = onScreen(shoes->object());
    const platform::Vec2 over = onScreen(heroine().object(), {0, 300});
    engine().input().press(from);
    engine().input().drag({from, from + platform::Vec2{0, 40}, over}, 30);
    engine().input().queue({true, over});
    // The limits start far outside any screen height, so the first frame's reading replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        // Frames 0 to 30 are left to the queued drag; from 31 to 239 the finger is held at the
        // same point, which gives the camera time to show any drift.
        if (frame > 30) engine().input().moveTo(over);
        run().runFrames(1);
        const float faceY = onScreen(heroine().object(), {0, 400}).y;
        lowest = std::min(lowest, faceY);
        highest = std::max(highest, faceY);
    }
    EXPECT_GT(lowest, 0.0f);
    EXPECT_LT(highest, engine().screenSize().y);
}

TEST_F(DressingPlay, SwipesTurnTheBookOnePairAtATimeAndWrapAround) {
    flow::LevelController& lv = *level();
    const int pages = int(lv.pages.size());
    ASSERT_GE(pages, 4);
    std::vector<int> seen{lv.currentPageIndex};
    // Enough turns to come back to the start, two pages a turn: 4 pages take 2 turns (0, 2, 0) and
    // 5 take 3 (0, 2, 4, 0).
    for (int turn = 0; turn < (pages + 1) / 2; ++turn) {
        swipe(*lv.bookParent, {0, -330}, -320);
        seen.push_back(lv.currentPageIndex);
        EXPECT_TRUE(lv.pages[std::size_t(lv.currentPageIndex)]->activeSelf());
    }
    EXPECT_EQ(seen[1], 2) << "the first swipe shows the next pair";
    EXPECT_EQ(seen.back(), 0) << "past the last pair the book starts again";
}

}  // namespace
