// The whole game in one run: from a fresh save the bot plays every level of the catalogue, from the
// intro on, through each dressing, make-up, story, win and diary, until the last one is won.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/module.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/scene/widgets.h"
#include "support/bot_playthrough.h"
#include "ui/diary_box.h"
#include "ui/ui_controller.h"

namespace {

using GamePlaythrough = testing_support::BotPlaythrough;

TEST_F(GamePlaythrough, OneRunFromAFreshSaveWinsEveryLevelAndEndsOnTheLastDiaryPage) {
    app::PlayerBot& bot = startBot({.levels = 0, .scene = "Boot"});
    // About two minutes of play a level, at most.
    ASSERT_TRUE(run().runUntil([&] { return bot.done; }, 60 * 60 * 30));
    EXPECT_EQ(firstFailure(), "");

    const int levels = core::GameManager::Instance->levelCount();
    EXPECT_EQ(levels, 12);
    EXPECT_EQ(bot.levelsWon, levels);
    EXPECT_TRUE(bot.claimed) << "the last level's reward was taken";
    EXPECT_FALSE(bot.nextLevelStarted) << "after the last level there is none to start";
    const flow::LevelController* last = level();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->levelInfo.level, levels);
    EXPECT_TRUE(last->isWin);

    // The diary stays open on the last level's page, long after its entry was written: its
    // number, its entry, the coins.
    runSeconds(10);
    ui::UIController& diary = *ui::UIController::Instance;
    ASSERT_EQ(diary.diaryBoxes.size(), 2u);
    const ui::DiaryBox* page = diary.diaryBoxes[1].get();  // an even level's page is the right-hand one
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->txtLevel->text, std::to_string(levels));
    EXPECT_NE(page->diaryTxt->text.find("runway"), std::string::npos) << page->diaryTxt->text;
    const int coins = core::Module::cr_Coin();
    EXPECT_EQ(diary.coinText->text, std::to_string(coins));
    EXPECT_LE(coins, 100 * levels);
    EXPECT_GE(bot.purchases, 1) << "coins went on clothes along the way";

    const Saved saved = closeAndReadSave();
    EXPECT_EQ(saved.level, levels) << "the last level is offered again";
    EXPECT_EQ(saved.coins, coins);
}

}  // namespace
