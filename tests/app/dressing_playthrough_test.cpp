// The dressing step of level 1 played by the bot through the pointer alone, on the shipped content.
#include <gtest/gtest.h>

#include <vector>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "support/bot_playthrough.h"
#include "ui/ui_game_play.h"

namespace {

using DressingPlaythrough = testing_support::BotPlaythrough;

TEST_F(DressingPlaythrough, TheBotDressesHerBuysAnItemTurnsThePageAndReachesTheNextButton) {
    startBot({.coins = 150});
    ASSERT_TRUE(playToTheEnd(60));

    // Each move is checked against the game as the bot makes it.
    EXPECT_EQ(firstFailure(), "");
    EXPECT_GE(bot().pageTurns, 1);
    EXPECT_GE(bot().takeOffs, 1);
    EXPECT_EQ(bot().purchases, 1);

    ASSERT_NE(level(), nullptr);
    dressing::CharacterController& dressed = *level()->characterController;
    EXPECT_GE(dressed.scoreChangeCloth(), ui::UIGamePlay::kScoreToPass);
    // The book matches her: what she wears is missing from its cell, the rest is there. (The
    // next button has taken her on into the story, so the book is put away.)
    int checked = 0;
    for (const auto& page : level()->pages) {
        if (!page->activeSelf()) continue;
        std::vector<dressing::SlotDrop*> cells;
        page->getComponentsInChildren(cells, true);
        for (dressing::SlotDrop* cell : cells) {
            EXPECT_EQ(cell->clothSlot->object().activeSelf(), !dressed.CheckCloth(cell->clothData))
                << cell->clothData.clothName;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(analytics.sent("complete_cloth_1"));
    EXPECT_TRUE(analytics.sent("a_unlock_cloth"));

    // What was paid and unlocked is on disk.
    const Saved saved = closeAndReadSave();
    EXPECT_EQ(saved.coins, 100);
    ASSERT_EQ(saved.unlocked.size(), 1u);
    EXPECT_EQ(saved.unlocked[0].clothId, "necklace-1");
}

using LevelStart = testing_support::BotPlaythrough;

TEST_F(LevelStart, TheBookComesATenthOfASecondInAndItsPagesAQuarterSecondLater) {
    open();
    run().runFrames(1);  // the controllers start and the first level is loaded
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(level()->blockLevel);
    EXPECT_EQ(flow::GameController::Instance->typeGame, core::TYPE_GAME::CLOTH);
    runSeconds(0.05);
    EXPECT_FALSE(level()->bookParent);
    runSeconds(0.1);
    ASSERT_TRUE(level()->bookParent);
    EXPECT_TRUE(level()->pages.empty());
    runSeconds(0.25);
    EXPECT_EQ(level()->pages.size(), 4u) << "level 1 has four pages";
    EXPECT_TRUE(level()->blockLevel) << "the book opens half a second after its pages are made";
    runSeconds(0.55);
    EXPECT_FALSE(level()->blockLevel);
    EXPECT_TRUE(level()->pages[0]->activeSelf() && level()->pages[1]->activeSelf());
    EXPECT_FALSE(level()->pages[2]->activeSelf());
    EXPECT_TRUE(analytics.sent("start_level_1"));
}

// From a fresh save the bot plays level 1, takes the reward, watches the diary write the entry
// and starts level 2 from it; the coins and the level are on disk.
TEST_F(DressingPlaythrough, TheBotTakesTheRewardAndStartsLevelTwoFromTheDiary) {
    startBot();
    ASSERT_TRUE(playToTheEnd(60));
    ASSERT_TRUE(playUntil([this] { return bot().nextLevelStarted; }, 90));
    EXPECT_EQ(firstFailure(), "");
    EXPECT_TRUE(bot().claimed);
    EXPECT_EQ(level()->levelInfo.level, 2);
    EXPECT_TRUE(analytics.sent("complete_level_1"));

    const Saved saved = closeAndReadSave();
    EXPECT_EQ(saved.coins, 100);
    EXPECT_EQ(saved.level, 2);
    EXPECT_FALSE(saved.firstOpen);
}

}  // namespace
