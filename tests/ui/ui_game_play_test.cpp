// The gameplay display of the shipped play scene: hints, the outfit's progress bar and its next
// button, the reminder line, and the interface root's start.
#include "ui/ui_game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/module.h"
#include "flow/book_controller.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "support/play_fixture.h"

using namespace platform;
using core::Module;
using ui::UIGamePlay;

namespace {

// Level 1 of the shipped game, its book open, with 120 coins in the purse.
class GamePlayDisplay : public testing_support::PlayTest {
protected:
    void SetUp() override {
        start(120);
        d = &display();
        hud = &d->object();
    }

    bool shown(const Handle<Object>& o) const { return o->activeSelf(); }
    std::vector<std::string> shownHints() const {
        std::vector<std::string> names;
        for (auto* h : {&d->handTutTouch, &d->hintHoldToChoose, &d->handTutDrag, &d->handTutSwipe})
            if (shown(*h)) names.push_back((*h)->name());
        return names;
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.events) names.push_back(e.name);
        return names;
    }
    bool tapNextButton() {
        const std::size_t before = analytics.events.size();
        tap(d->winBtn->object());
        return analytics.events.size() > before;  // the next stage always reports itself
    }
    float bar() const { return d->winSlider->value(); }
    // The next button wears its grey art while it is locked.
    bool looksLocked() const {
        const platform::Image* art = d->winBtn->object().getComponent<platform::Image>();
        return art && art->sprite && art->sprite == d->sprNextLocked;
    }

    UIGamePlay* d = nullptr;
    Object* hud = nullptr;
};

TEST_F(GamePlayDisplay, OpenShowsOnlyTheHoldHintAndListensCloseHidesEverythingAndStopsListening) {
    for (auto* h : {&d->handTutTouch, &d->handTutDrag, &d->handTutSwipe}) (*h)->setActive(true);
    d->hintHoldToChoose->setActive(false);
    const std::size_t listeners = Module::Event_EndProcess.size();
    d->OnOpen();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(shownHints(), std::vector<std::string>{d->hintHoldToChoose->name()});
    EXPECT_EQ(d->coinText->text, "120");
    EXPECT_EQ(bar(), 0);
    EXPECT_FALSE(shown(d->greenBar));
    EXPECT_FALSE(shown(d->heartFull));
    EXPECT_EQ(d->imgTickBox->sprite, d->sprGrayTick);
    EXPECT_FALSE(d->winBtn->enabled());

    // The settings button is wired on activation; the popup itself is not there yet.
    analytics.events.clear();
    tap(d->settingBtn->object());
    EXPECT_EQ(eventNames(), std::vector<std::string>{"click_setting"});

    d->CallHintSwipe();
    d->handTutDrag->setActive(true);
    Module::cr_Coin(300);
    d->OnClose();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(shownHints().empty());
    EXPECT_EQ(d->coinText->text, "300");
    EXPECT_EQ(Module::Event_EndProcess.size(), listeners - 1) << "a closed display stops listening";

    // A closed display does not hear the score.
    Module::Action_Event_EndProcess(4);
    runSeconds(2);
    EXPECT_EQ(bar(), 0);
    EXPECT_FALSE(shown(d->greenBar));
}

TEST_F(GamePlayDisplay, FromThreeTheBarLightsWhenTheTweenEndsAndTheButtonWorksOneRealSecondLater) {
    struct Case {
        int score;
        float timeScale;  // the slider follows game time, the unlock real time
        bool passes;
    };
    for (Case c : {Case{2, 1, false}, Case{3, 1, true}, Case{5, 1, true}, Case{3, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " at speed " << c.timeScale);
        engine().time().timeScale = c.timeScale;
        d->OnOpen();
        Module::Action_Event_EndProcess(c.score);
        const double tweenEnds = 0.5 / c.timeScale;

        runSeconds(tweenEnds - 0.1);
        EXPECT_FALSE(shown(d->greenBar)) << "nothing lights before the bar is full";
        runSeconds(0.2);
        EXPECT_FLOAT_EQ(bar(), float(c.score));
        EXPECT_EQ(shown(d->greenBar), c.passes);
        EXPECT_EQ(shown(d->heartFull), c.passes);
        EXPECT_EQ(d->imgTickBox->sprite, c.passes ? d->sprGreenTick : d->sprGrayTick);
        runSeconds(0.7);
        EXPECT_FALSE(d->winBtn->enabled());
        EXPECT_TRUE(looksLocked());
        EXPECT_FALSE(tapNextButton());
        runSeconds(0.3);
        EXPECT_EQ(d->winBtn->enabled(), c.passes);
        EXPECT_EQ(looksLocked(), !c.passes);
        if (c.passes) {
            // Pressed, the level moves on into its story, which puts the display away; the next
            // case plays the level again.
            EXPECT_TRUE(tapNextButton());
            runSeconds(0.1);
            EXPECT_FALSE(hud->activeSelf());
            flow::GameController::Instance->LoadLevel(1);
            ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
        } else {
            EXPECT_FALSE(tapNextButton());
        }
    }
}

TEST_F(GamePlayDisplay, AScoreThatFallsBelowThreeLocksAgainEvenBeforeAPendingUnlock) {
    d->OnOpen();
    // Unlocked, then the outfit loses a piece.
    Module::Action_Event_EndProcess(3);
    runSeconds(1.7);
    ASSERT_TRUE(d->winBtn->enabled());
    Module::Action_Event_EndProcess(2);
    runSeconds(0.6);
    EXPECT_FALSE(d->winBtn->enabled());
    EXPECT_TRUE(looksLocked()) << "locked again, it looks it";
    EXPECT_FALSE(shown(d->heartFull));
    EXPECT_FALSE(shown(d->greenBar));
    EXPECT_EQ(d->imgTickBox->sprite, d->sprGrayTick);

    // Three lit the bar and scheduled an unlock; two arrives before that second is over.
    Module::Action_Event_EndProcess(3);
    runSeconds(0.6);
    ASSERT_TRUE(shown(d->heartFull));
    Module::Action_Event_EndProcess(2);
    runSeconds(2);
    EXPECT_FALSE(d->winBtn->enabled()) << "the earlier unlock must not outlive the lower score";
    EXPECT_FALSE(tapNextButton());

    // Opened for the next level, nothing of this one's score comes back: neither a pending unlock
    // nor a slider tween still on its way.
    Module::Action_Event_EndProcess(3);
    runSeconds(0.6);
    Module::Action_Event_EndProcess(4);
    runSeconds(0.2);
    d->OnOpen();
    runSeconds(2);
    EXPECT_FALSE(d->winBtn->enabled());
    EXPECT_FALSE(shown(d->greenBar));
    EXPECT_EQ(bar(), 0);
}

TEST_F(GamePlayDisplay, NextStageHidesTheTouchAndSwipeHintsAndReportsTheFinishedOutfit) {
    d->ShowHandTutTouch(*d->hintHoldToChoose);
    d->handTutSwipe->setActive(true);
    analytics.events.clear();
    d->OnClickNextStage();
    EXPECT_FALSE(shown(d->handTutTouch));
    EXPECT_FALSE(shown(d->handTutSwipe));
    EXPECT_EQ(eventNames(), std::vector<std::string>{"complete_cloth_1"});
    EXPECT_TRUE(analytics.events[0].params.empty());

    // Without a running level there is no move, but the outfit is still reported.
    engine().destroy(level()->object());
    runSeconds(0.1);
    analytics.events.clear();
    LogCapture quiet;
    d->OnClickNextStage();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"complete_cloth_1"});
}

TEST_F(GamePlayDisplay, TheReminderLineArrivesAFrameLaterAndALevelWithoutOneShowsNone) {
    const std::string line = "Mia is off to a picnic with friends: pick something comfy and bright!";
    EXPECT_EQ(d->remindTxt->text, line) << "level 1 opens with its line";
    core::LevelInfo& running = flow::GameController::Instance->level;
    d->ShowRemindText();
    EXPECT_EQ(d->remindTxt->text, "");
    run().runFrames(1);
    EXPECT_EQ(d->remindTxt->text, line);

    const auto reminders = running.remindDatas;
    running.remindDatas.clear();
    d->ShowRemindText();
    run().runFrames(2);
    EXPECT_EQ(d->remindTxt->text, "") << "the last level's line does not stay";

    // The display may go before the answer comes.
    running.remindDatas = reminders;
    d->ShowRemindText();
    engine().destroy(*hud);
    run().runFrames(2);
}

TEST_F(GamePlayDisplay, TheTouchHintPointsAtTheFirstItemAndSwipeReplacesTheOthers) {
    // The book opened with the touch hand on the left page's first cell.
    const auto* page = level()->pages[0]->getComponent<flow::PageController>();
    ASSERT_TRUE(page && !page->listClothPages.empty());
    EXPECT_TRUE(shown(d->handTutTouch));
    EXPECT_EQ(d->handTutTouch->position(), page->listClothPages.front()->position());
    d->handTutDrag->setActive(true);
    EXPECT_EQ(shownHints(), (std::vector<std::string>{d->handTutTouch->name(), d->hintHoldToChoose->name(),
                                                      d->handTutDrag->name()}));
    d->CallHintSwipe();
    EXPECT_EQ(shownHints(), std::vector<std::string>{d->handTutSwipe->name()});
}

}  // namespace

namespace {

using InterfaceRoot = testing_support::PlayTest;

TEST_F(InterfaceRoot, EitherRunLoadsTheCurrentLevelOnceAndShowsTheDisplay) {
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        // A first run's level is the game controller's to load at once; a later run shows the diary
        // and its next button loads the level: never both.
        analytics.events.clear();
        start(0, !firstRun);
        runSeconds(0.1);
        if (!firstRun) {
            EXPECT_EQ(level(), nullptr);
            EXPECT_FALSE(display().object().activeSelf());
            ASSERT_TRUE(diaryNext().activeInHierarchy());
            tap(diaryNext());
            tap(diaryNext());  // the second tap is absorbed
            runSeconds(0.1);
        }
        EXPECT_TRUE(display().object().activeSelf());
        ASSERT_NE(level(), nullptr);
        EXPECT_EQ(level()->levelInfo.level, 1);
        EXPECT_EQ(std::count_if(analytics.events.begin(), analytics.events.end(),
                                [](const auto& e) { return e.name == "a_level_start"; }),
                  1);
        session.reset();
    }
}

}  // namespace
