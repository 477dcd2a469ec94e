// The dressing step of level 1 played by the bot through the pointer alone, on the shipped content.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/play_session.h"
#include "app/player_bot.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/services/analytics.h"
#include "support/temp_folder.h"
#include "ui/ui_game_play.h"
#include "ui/win_popup.h"

namespace {

TEST(DressingPlaythrough, TheBotDressesHerBuysAnItemTurnsThePageAndReachesTheNextButton) {
    testing_support::TempFolder save;
    platform::RecordingAnalytics analytics;
    platform::Analytics::setCurrent(&analytics);
    {
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        core::Module::cr_Coin(150);
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        auto& bot = game.engine.createObject("PlayerBot").addComponent<app::PlayerBot>();
        bot.levelsToPlay = 1;
        ASSERT_TRUE(game.run.runUntil([&] { return bot.finished; }, 60 * 60));

        // Each move is checked against the game as the bot makes it.
        EXPECT_TRUE(bot.failures.empty()) << bot.failures.front();
        EXPECT_GE(bot.pageTurns, 1);
        EXPECT_GE(bot.takeOffs, 1);
        EXPECT_EQ(bot.purchases, 1);

        flow::LevelController* level = flow::GameController::Instance->currentLevel.get();
        ASSERT_NE(level, nullptr);
        dressing::CharacterController& heroine = *level->characterController;
        EXPECT_GE(heroine.scoreChangeCloth(), ui::UIGamePlay::kScoreToPass);
        // The book matches her: what she wears is missing from its cell, the rest is there. (The
        // next button has taken her on into the story, so the book is put away.)
        int checked = 0;
        for (const auto& page : level->pages) {
            if (!page->activeSelf()) continue;
            std::vector<dressing::SlotDrop*> cells;
            page->getComponentsInChildren(cells, true);
            for (dressing::SlotDrop* cell : cells) {
                EXPECT_EQ(cell->clothSlot->object().activeSelf(), !heroine.CheckCloth(cell->clothData))
                    << cell->clothData.clothName;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_TRUE(analytics.sent("complete_cloth_1"));
        EXPECT_TRUE(analytics.sent("a_unlock_cloth"));
    }
    // What was paid and unlocked is on disk.
    platform::SettingsStore store(save / "settings.json");
    core::Module::Bind(&store, nullptr);
    EXPECT_EQ(core::Module::cr_Coin(), 100);
    core::ClothUnlockData unlocked;
    unlocked.LoadData();
    ASSERT_EQ(unlocked.clothDatas.size(), 1u);
    EXPECT_EQ(unlocked.clothDatas[0].clothId, "necklace-1");
    core::Module::Bind(nullptr, nullptr);
    platform::Analytics::setCurrent(nullptr);
}

TEST(LevelStart, TheBookComesATenthOfASecondInAndItsPagesAQuarterSecondLater) {
    testing_support::TempFolder save;
    platform::RecordingAnalytics analytics;
    platform::Analytics::setCurrent(&analytics);
    {
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        game.run.runFrames(1);  // the controllers start and the first level is loaded
        flow::LevelController* level = flow::GameController::Instance->currentLevel.get();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->blockLevel);
        EXPECT_EQ(flow::GameController::Instance->typeGame, core::TYPE_GAME::CLOTH);
        game.run.runSeconds(0.05);
        EXPECT_FALSE(level->bookParent);
        game.run.runSeconds(0.1);
        ASSERT_TRUE(level->bookParent);
        EXPECT_TRUE(level->pages.empty());
        game.run.runSeconds(0.25);
        EXPECT_EQ(level->pages.size(), 4u) << "level 1 has four pages";
        EXPECT_TRUE(level->blockLevel) << "the book opens half a second after its pages are made";
        game.run.runSeconds(0.55);
        EXPECT_FALSE(level->blockLevel);
        EXPECT_TRUE(level->pages[0]->activeSelf() && level->pages[1]->activeSelf());
        EXPECT_FALSE(level->pages[2]->activeSelf());
        EXPECT_TRUE(analytics.sent("start_level_1"));
    }
    platform::Analytics::setCurrent(nullptr);
}

}  // namespace

namespace {

// From a fresh save the bot plays level 1, takes the reward, watches the diary write the entry
// and starts level 2 from it; the coins and the level are on disk.
TEST(DressingPlaythrough, TheBotTakesTheRewardAndStartsLevelTwoFromTheDiary) {
    testing_support::TempFolder save;
    platform::RecordingAnalytics analytics;
    platform::Analytics::setCurrent(&analytics);
    {
        app::PlaySession game(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        ASSERT_TRUE(game.scenes.loadScene("MainGame"));
        auto& bot = game.engine.createObject("PlayerBot").addComponent<app::PlayerBot>();
        bot.levelsToPlay = 1;
        ASSERT_TRUE(game.run.runUntil([&] { return bot.finished; }, 60 * 60));
        ASSERT_TRUE(game.run.runUntil([&] { return bot.nextLevelStarted || !bot.failures.empty(); }, 60 * 90));
        EXPECT_TRUE(bot.failures.empty()) << bot.failures.front();
        EXPECT_TRUE(bot.claimed);
        EXPECT_EQ(flow::GameController::Instance->currentLevel->levelInfo.level, 2);
        EXPECT_TRUE(analytics.sent("complete_level_1"));
    }
    platform::SettingsStore store(save / "settings.json");
    core::Module::Bind(&store, nullptr);
    EXPECT_EQ(core::Module::cr_Coin(), 100);
    EXPECT_EQ(core::Module::currentLevel(), 2);
    EXPECT_FALSE(core::Module::isFirstOpen());
    core::Module::Bind(nullptr, nullptr);
    platform::Analytics::setCurrent(nullptr);
}

}  // namespace
