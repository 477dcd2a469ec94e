#include "ui/ui_game_play.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/module.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "ui/ui_fixture.h"

using namespace platform;
using core::Module;
using testing_support::UiTest;
using ui::UIButton;
using ui::UIGamePlay;

namespace {

constexpr Vec2 kWinButtonAt{540, 300};
constexpr Vec2 kSettingButtonAt{900, 1800};

std::shared_ptr<Sprite> sprite(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->setResourcePath(path);
    return s;
}

// A closed display with every linked piece, a saved state at level 4 with 120 coins, analytics
// recorded, and a text service over one story table.
class GamePlayDisplay : public UiTest {
protected:
    GamePlayDisplay() {
        Module::Bind(&store, nullptr);
        Module::currentLevel(4);
        Module::cr_Coin(120);
        Module::isFirstOpen(false);
        Analytics::setCurrent(&analytics);
        addTable("Localization/en/story7",
                 "msgctxt \"Remind7\"\nmsgid \"Pick a dress for the ball\"\nmsgstr \"\"\n");

        hud = &engine.createObject("HUD", canvas);
        hud->setActive(false);
        display = &hud->addComponent<UIGamePlay>();
        slider = &engine.createObject("Slider", hud).addComponent<Slider>();
        slider->maxValue = 5;
        display->winSlider = slider;
        using Link = Handle<Object> UIGamePlay::*;
        const std::pair<Link, const char*> pieces[] = {
            {&UIGamePlay::greenBar, "GreenBar"},      {&UIGamePlay::heartFull, "Heart"},
            {&UIGamePlay::handTutTouch, "HandTouch"}, {&UIGamePlay::hintHoldToChoose, "HoldToChoose"},
            {&UIGamePlay::handTutDrag, "HandDrag"},   {&UIGamePlay::handTutSwipe, "HandSwipe"}};
        for (auto [link, name] : pieces) display->*link = &engine.createObject(name, hud);
        tick = &engine.createObject("TickBox", hud).addComponent<Image>();
        display->imgTickBox = tick;
        display->sprGrayTick = sprite("Ui/tick_gray");
        display->sprGreenTick = sprite("Ui/tick_green");
        coins = &engine.createObject("Coins", hud).addComponent<Text>();
        display->coinText = coins;
        remind = &engine.createObject("Remind", hud).addComponent<Text>();
        display->remindTxt = remind;
        winBtn = &panel("WinButton", kWinButtonAt, {200, 100}, hud).addComponent<UIButton>();
        display->winBtn = winBtn;
        display->settingBtn =
            &panel("SettingButton", kSettingButtonAt, {100, 100}, hud).addComponent<UIButton>();
    }
    ~GamePlayDisplay() override {
        Analytics::setCurrent(nullptr);
        Module::Bind(nullptr, nullptr);
        Module::Event_EndProcess.clear();
        Module::Event_Currency.clear();
        flow::GameController::Instance.reset();
        ui::PlayFlow::port.reset();
    }

    void addTable(const std::string& path, const std::string& po) {
        ContentErrors errors;
        tables[path] = LocalizationTable::parsePo(po, path, errors);
        ASSERT_TRUE(errors.empty());
    }
    // A game controller (left inactive, so only its fields are in play) running a level of
    // `steps` steps.
    flow::GameController& gameWithLevel(std::size_t steps) {
        Object& o = engine.createObject("GameController");
        o.setActive(false);
        auto& game = o.addComponent<flow::GameController>();
        flow::GameController::Instance = &game;
        ui::PlayFlow::port.bind(game);
        Object& lv = engine.createObject("Level_7");
        lv.setActive(false);
        level = &lv.addComponent<flow::LevelController>();
        level->levelSteps.resize(steps);
        game.currentLevel = level;
        return game;
    }
    bool shown(const Handle<Object>& o) const { return o->activeSelf(); }
    std::vector<std::string> shownHints() const {
        std::vector<std::string> names;
        for (auto* h : {&display->handTutTouch, &display->hintHoldToChoose, &display->handTutDrag,
                        &display->handTutSwipe})
            if (shown(*h)) names.push_back((*h)->name());
        return names;
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.events) names.push_back(e.name);
        return names;
    }
    bool tapWinButton() {
        const std::size_t before = analytics.events.size();
        engine.input().tap(kWinButtonAt);
        run.runInput();
        return analytics.events.size() > before;  // the next stage always reports itself
    }

    testing_support::TempFolder folder;
    SettingsStore store{folder / "settings.json"};
    RecordingAnalytics analytics;
    std::map<std::string, AssetRef<LocalizationTable>> tables;
    Localization texts{engine, [this](const std::string& path) -> AssetRef<LocalizationTable> {
                           auto it = tables.find(path);
                           return it == tables.end() ? nullptr : it->second;
                       }};
    Object* hud = nullptr;
    UIGamePlay* display = nullptr;
    Slider* slider = nullptr;
    Image* tick = nullptr;
    Text* coins = nullptr;
    Text* remind = nullptr;
    UIButton* winBtn = nullptr;
    flow::LevelController* level = nullptr;
};

TEST_F(GamePlayDisplay, OpenShowsOnlyTheHoldHintAndListensCloseHidesEverythingAndStopsListening) {
    for (auto* h : {&display->handTutTouch, &display->handTutDrag, &display->handTutSwipe})
        (*h)->setActive(true);
    display->hintHoldToChoose->setActive(false);
    display->OnOpen();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(shownHints(), std::vector<std::string>{"HoldToChoose"});
    EXPECT_EQ(coins->text, "120");
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(shown(display->greenBar));
    EXPECT_FALSE(shown(display->heartFull));
    EXPECT_EQ(tick->sprite, display->sprGrayTick);
    EXPECT_FALSE(winBtn->enabled());
    EXPECT_EQ(Module::Event_EndProcess.size(), 1u);

    // The settings button is wired on activation; the popup itself is not there yet.
    engine.input().tap(kSettingButtonAt);
    run.runInput();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"click_setting"});

    display->CallHintSwipe();
    display->handTutDrag->setActive(true);
    Module::cr_Coin(300);
    display->OnClose();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(shownHints().empty());
    EXPECT_EQ(coins->text, "300");
    EXPECT_EQ(Module::Event_EndProcess.size(), 0u);

    // A closed display does not hear the score.
    Module::Action_Event_EndProcess(4);
    run.runSeconds(2);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(shown(display->greenBar));
}

TEST_F(GamePlayDisplay, FromThreeTheBarLightsWhenTheTweenEndsAndTheButtonWorksOneRealSecondLater) {
    struct Case {
        int score;
        float timeScale;  // the slider follows game time, the unlock real time
        bool passes;
    };
    for (Case c : {Case{2, 1, false}, Case{3, 1, true}, Case{5, 1, true}, Case{3, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " at speed " << c.timeScale);
        engine.time().timeScale = c.timeScale;
        display->OnOpen();
        analytics.events.clear();
        Module::Action_Event_EndProcess(c.score);
        const double tweenEnds = 0.5 / c.timeScale;

        run.runSeconds(tweenEnds - 0.1);
        EXPECT_FALSE(shown(display->greenBar)) << "nothing lights before the bar is full";
        run.runSeconds(0.2);
        EXPECT_FLOAT_EQ(slider->value(), float(c.score));
        EXPECT_EQ(shown(display->greenBar), c.passes);
        EXPECT_EQ(shown(display->heartFull), c.passes);
        EXPECT_EQ(tick->sprite, c.passes ? display->sprGreenTick : display->sprGrayTick);
        run.runSeconds(0.75);
        EXPECT_FALSE(winBtn->enabled());
        EXPECT_FALSE(tapWinButton());
        run.runSeconds(0.3);
        EXPECT_EQ(winBtn->enabled(), c.passes);
        EXPECT_EQ(tapWinButton(), c.passes);
    }
}

TEST_F(GamePlayDisplay, AScoreThatFallsBelowThreeLocksAgainEvenBeforeAPendingUnlock) {
    display->OnOpen();
    // Unlocked, then the outfit loses a piece.
    Module::Action_Event_EndProcess(3);
    run.runSeconds(1.7);
    ASSERT_TRUE(winBtn->enabled());
    Module::Action_Event_EndProcess(2);
    run.runSeconds(0.6);
    EXPECT_FALSE(winBtn->enabled());
    EXPECT_FALSE(shown(display->heartFull));
    EXPECT_FALSE(shown(display->greenBar));
    EXPECT_EQ(tick->sprite, display->sprGrayTick);

    // Three lit the bar and scheduled an unlock; two arrives before that second is over.
    Module::Action_Event_EndProcess(3);
    run.runSeconds(0.6);
    ASSERT_TRUE(shown(display->heartFull));
    Module::Action_Event_EndProcess(2);
    run.runSeconds(2);
    EXPECT_FALSE(winBtn->enabled()) << "the earlier unlock must not outlive the lower score";
    EXPECT_FALSE(tapWinButton());

    // Opened for the next level, nothing of this one's score comes back: neither a pending unlock
    // nor a slider tween still on its way.
    Module::Action_Event_EndProcess(3);
    run.runSeconds(0.6);
    Module::Action_Event_EndProcess(4);
    run.runSeconds(0.2);
    display->OnOpen();
    run.runSeconds(2);
    EXPECT_FALSE(winBtn->enabled());
    EXPECT_FALSE(shown(display->greenBar));
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(GamePlayDisplay, NextStageMovesByTheStepCountAndAlwaysReportsTheFinishedOutfit) {
    for (std::size_t steps : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << steps << " steps");
        gameWithLevel(steps);
        display->OnOpen();
        display->ShowHandTutTouch(*display->hintHoldToChoose);
        display->handTutSwipe->setActive(true);
        analytics.events.clear();
        LogCapture moves;
        display->OnClickNextStage();
        EXPECT_FALSE(shown(display->handTutTouch));
        EXPECT_FALSE(shown(display->handTutSwipe));
        EXPECT_EQ(eventNames(), std::vector<std::string>{"complete_cloth_4"});
        EXPECT_TRUE(analytics.events[0].params.empty());
        run.runFrames(2);
        // Two steps go to make-up, one to the story stage, any other count nowhere.
        EXPECT_EQ(moves.contains("the make-up step"), steps == 2);
        EXPECT_EQ(moves.contains("the story stage"), steps == 1);
    }
    // Without a running level there is no move, but the outfit is still reported.
    flow::GameController::Instance.reset();
    ui::PlayFlow::port.reset();
    analytics.events.clear();
    LogCapture log;
    display->OnClickNextStage();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"complete_cloth_4"});
    EXPECT_TRUE(log.contains("no level is running", LogLevel::Warning));
}

TEST_F(GamePlayDisplay, TheReminderLineArrivesAFrameLaterAndALevelWithoutOneShowsNone) {
    flow::GameController& game = gameWithLevel(1);
    game.level.id = "7";
    game.level.remindDatas = {{0, "", "Remind7"}};
    display->OnOpen();
    display->ShowRemindText();
    EXPECT_EQ(remind->text, "");
    run.runFrames(1);
    EXPECT_EQ(remind->text, "Pick a dress for the ball");

    game.level.remindDatas.clear();
    display->ShowRemindText();
    run.runFrames(2);
    EXPECT_EQ(remind->text, "") << "the last level's line does not stay";

    // The display may go before the answer comes.
    game.level.remindDatas = {{0, "", "Remind7"}};
    display->ShowRemindText();
    engine.destroy(*hud);
    run.runFrames(2);
}

TEST_F(GamePlayDisplay, HintsTouchFollowsItsTargetAndSwipeReplacesTheOthers) {
    display->OnOpen();
    Object& cell = engine.createObject("Cell", canvas);
    cell.setPosition({320, 1400, 0});
    display->ShowHandTutTouch(cell);
    EXPECT_EQ(display->handTutTouch->position(), (Vec3{320, 1400, 0}));
    display->handTutDrag->setActive(true);
    EXPECT_EQ(shownHints(), (std::vector<std::string>{"HandTouch", "HoldToChoose", "HandDrag"}));
    display->CallHintSwipe();
    EXPECT_EQ(shownHints(), std::vector<std::string>{"HandSwipe"});
}

TEST_F(GamePlayDisplay, TheInterfaceRootOpensTheCurrentLevelOnlyAfterTheFirstRun) {
    for (bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        Module::isFirstOpen(firstRun);
        gameWithLevel(1);
        Object& root = engine.createObject("UIController");
        root.setActive(false);
        auto& controller = root.addComponent<ui::UIController>();
        controller.uIGamePlay = display;
        root.setActive(true);
        run.runFrames(1);
        EXPECT_EQ(hud->activeSelf(), !firstRun);
        engine.destroy(root);
        run.runFrames(1);
    }
}

}  // namespace
