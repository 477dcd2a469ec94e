// Two ways to play in a test. PlayTest: the shipped game, "MainGame" from content/ in a fresh save,
// driven by a player's finger (tap, drag, swipe) and read as a player sees it. MiniPlayTest: a play
// scene in miniature, for the level flow's own rules: a fresh save bound to the hub, a game manager
// holding a catalogue built in code, a game controller, and analytics written down; tests add the
// pieces they need.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/finger.h"
#include "app/play_session.h"
#include "app/player_bot.h"
#include "core/catalogue.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/content/state_dump.h"
#include "platform/render/screen_boxes.h"
#include "platform/services/analytics.h"
#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/save/settings_store.h"
#include "services/firebase_manager.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"
#include "ui/diary_box.h"
#include "ui/ui_game_play.h"
#include "ui/win_popup.h"

namespace testing_support {

class MiniPlayTest : public ContentTest {
protected:
    MiniPlayTest() {
        core::Module::Bind(&store, nullptr);
        platform::Analytics::setCurrent(&analytics);
        engine.createObject("Main Camera").addComponent<platform::Camera>().orthographicSize = 960;
        catalogue = std::make_shared<core::LevelsModel>();
        platform::Object& services = engine.createObject("Services");
        services.setActive(false);
        manager = &services.addComponent<core::GameManager>();
        manager->levelsModel = catalogue;
        // The analytics wrapper, ready as soon as it starts, as on a device with the service.
        services.addComponent<services::FirebaseManager>();
        services.setActive(true);
        platform::Object& game = engine.createObject("Game");
        game.setActive(false);
        controller = &game.addComponent<flow::GameController>();
        controller->typeGame = core::TYPE_GAME::CLOTH;
        // A returning player, so the controller does not load a level by itself.
        core::Module::isFirstOpen(false);
        game.setActive(true);
    }
    ~MiniPlayTest() override {
        platform::Analytics::setCurrent(nullptr);
        core::Module::Bind(nullptr, nullptr);
    }

    // Levels numbered 1 to `count`, each at "Levels/Level_<n>".
    void levels(int count) {
        for (int n = 1; n <= count; ++n) {
            core::LevelInfo info;
            info.id = std::to_string(n);
            info.level = n;
            info.pathName = std::to_string(n);
            info.levelSteps = {core::LevelStep{}};
            catalogue->levelInfos.push_back(info);
        }
    }

    TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
    platform::RecordingAnalytics analytics;
    std::shared_ptr<core::LevelsModel> catalogue;
    core::GameManager* manager = nullptr;
    flow::GameController* controller = nullptr;
};

// Where a bot play-through starts: a fresh save at level `level` with `coins` in the purse, on a
// first run, in `language` when one is named (else the save's default), opened at `scene` ("Boot":
// as a player opens the game, from the loading bar and the intro on). The bot plays `levels`
// levels (0: until the catalogue ends).
struct BotStart {
    int coins = 0;
    int level = 1;
    int levels = 1;
    std::string language = {};
    std::string scene = "MainGame";
};

class PlayTest : public ::testing::Test {
protected:
    PlayTest() { platform::Analytics::setCurrent(&analytics); }
    ~PlayTest() override {
        session.reset();
        platform::Analytics::setCurrent(nullptr);
    }

    // Opens "MainGame" at level `levelNumber` with `coins` in the purse, on a first run unless `returning`, and
    // plays on until the level's book is open.
    void start(int coins = 0, bool returning = false, int levelNumber = 1, platform::Vec2 screen = {1080, 1920}) {
        session = std::make_unique<app::PlaySession>(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json",
                                                     screen);
        core::Module::cr_Coin(coins);
        if (levelNumber != 1) core::Module::currentLevel(levelNumber);
        if (returning) core::Module::isFirstOpen(false);
        ASSERT_TRUE(session->scenes.loadScene("MainGame"));
        finger = &session->engine.createObject("Finger").addComponent<app::Finger>();
        if (returning) return;
        ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
        // The cells hide what she wears a moment after their page opens.
        runSeconds(0.3);
    }

    // Opens the game as `from` says and returns at once: the game's own first frames are the test's.
    void open(const BotStart& from = {}) {
        if (!from.language.empty())
            platform::SettingsStore(save / "settings.json").setString("language", from.language);
        session = std::make_unique<app::PlaySession>(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        core::Module::cr_Coin(from.coins);
        if (from.level != 1) core::Module::currentLevel(from.level);
        ASSERT_TRUE(session->scenes.loadScene(from.scene));
    }
    // The same, and the player bot plays from the first frame through the pointer as --autoplay does.
    // bot().finished: the last level's steps are played; bot().done: nothing more to do (each level
    // won and rewarded and the next started from the diary, or one that did not end in a win).
    app::PlayerBot& startBot(const BotStart& from = {}) {
        open(from);
        bot_ = &engine().createObject("PlayerBot").addComponent<app::PlayerBot>();
        bot_->levelsToPlay = from.levels;
        return *bot_;
    }
    app::PlayerBot& bot() { return *bot_; }

    // Opens "MainGame" again on the save as the last run left it.
    void reopen(platform::Vec2 screen = {1080, 1920}) {
        session.reset();
        session = std::make_unique<app::PlaySession>(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json",
                                                     screen);
        ASSERT_TRUE(session->scenes.loadScene("MainGame"));
        finger = &session->engine.createObject("Finger").addComponent<app::Finger>();
    }

    // Opens the game as a player does, at the boot scene (on a first run unless `returning`); the
    // finger stays through the change to the play scene.
    void startAtBoot(bool returning = false) {
        session = std::make_unique<app::PlaySession>(DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json");
        if (returning) core::Module::isFirstOpen(false);
        ASSERT_TRUE(session->scenes.loadScene(0));
        finger = &session->engine.createObject("Finger").addComponent<app::Finger>();
        session->engine.keepAcrossScenes(finger->object());
    }

    platform::Engine& engine() { return session->engine; }
    platform::Headless& run() { return session->run; }
    void runSeconds(double seconds) { run().runSeconds(seconds); }

    // An object of the scene by its path ("Canvas/HUD/WinButton"); fails the test when absent.
    platform::Object* find(std::string_view path) {
        platform::Object* o = engine().activeScene().find(path);
        if (!o) o = engine().keptScene().find(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    static platform::Vec2 onScreen(const platform::Object& o, platform::Vec2 local = {}) {
        return platform::localToScreen(o, local);
    }
    // Where `o` and what it holds are drawn on the screen now; fails the test when nothing is.
    platform::ScreenBox screenBox(const platform::Object& o) {
        platform::ScreenBox b;
        EXPECT_TRUE(platform::drawnBox(o, platform::ownScreenBoxes(engine()), b)) << o.name() << " draws nothing";
        return b;
    }

    // The finger's moves; each returns once the move has played out.
    void tap(platform::Vec2 at) { play(finger->tap(at)); }
    void tap(const platform::Object& o) { tap(onScreen(o)); }
    // Carries a book item with the hand to a point of `onto`; true when something took it.
    bool drag(platform::Object& item, const platform::Object& onto, platform::Vec2 local = {}) {
        bool taken = false;
        play(finger->carry(item, onScreen(onto, local), taken));
        return taken;
    }
    // Down at `from`, along to `to` over `frames` frames, up there.
    void press(platform::Vec2 from, platform::Vec2 to, int frames = 10) { play(finger->drag(from, to, frames)); }
    // A quick horizontal swipe of `dx` pixels from a point of `over`.
    void swipe(const platform::Object& over, platform::Vec2 local, float dx) {
        const platform::Vec2 from = onScreen(over, local);
        play(finger->swipe(from, from + platform::Vec2{dx, 0}));
    }

    // Carries the first unlocked item of `type` on the open pages onto her; its id, or "" when
    // none shows or nothing took it.
    std::string wear(core::CharacterCloth type) {
        for (dressing::ClothSlot* item : itemsShown()) {
            if (!item->isUnlockCloth || item->clothData.clothType != type) continue;
            const std::string id = item->clothData.clothId;
            for (const auto& slot : heroine().slotCloths)
                if (slot && slot->typeCloth == type) return drag(item->object(), slot->object(), {0, -200}) ? id : "";
        }
        return "";
    }

    // Dresses her from the open pages, one item of each kind, until the next button works, and
    // presses it: the level goes on to its next step. False when the button never unlocked.
    bool dressAndGoOn() {
        const bool unlocked = dressUntilTheNextButtonWorks();
        if (unlocked) tap(display().winBtn->object());
        return unlocked;
    }
    // The same, but stops once the next button works, without pressing it.
    bool dressUntilTheNextButtonWorks() {
        std::vector<core::CharacterCloth> worn;
        for (int tries = 0; tries < 12 && heroine().scoreChangeCloth() < ui::UIGamePlay::kScoreToPass; ++tries) {
            dressing::ClothSlot* item = nullptr;
            for (dressing::ClothSlot* shown : itemsShown())
                if (shown->isUnlockCloth &&
                    std::find(worn.begin(), worn.end(), shown->clothData.clothType) == worn.end())
                    item = shown;
            if (!item) {
                swipe(*level()->bookParent, {0, -330}, -320);
                continue;
            }
            worn.push_back(item->clothData.clothType);
            for (const auto& slot : heroine().slotCloths)
                if (slot && slot->typeCloth == item->clothData.clothType) {
                    drag(item->object(), slot->object(), {0, -200});
                    break;
                }
        }
        return run().runUntil([this] { return display().winBtn->enabled(); }, 60 * 4);
    }

    // Wins the running level as its story's end does, and plays on until the win popup shows.
    void winLevel() {
        ASSERT_NE(level(), nullptr);
        flow::GameController::Instance->DoWin();
        ASSERT_TRUE(run().runUntil([this] { return win().isOpen(); }, 60)) << "the win popup did not open";
    }
    // Taps the win popup's plain reward and plays on until the diary has written the entry and
    // shows its buttons again.
    void claimAndWaitForTheDiary() {
        tap(*find("HUD/UIRoot/Screen/WinPopUp/Panel/Card/ClaimButton"));
        waitForTheDiary();
    }
    void waitForTheDiary() {
        ASSERT_TRUE(run().runUntil([this] { return diaryNext().activeInHierarchy() && !win().isOpen(); }, 60 * 30))
            << "the diary did not show its next button";
    }

    // What the player sees
    ui::WinPopUp& win() { return *ui::UIController::win(); }
    ui::DiaryBox& diaryBox(int i) { return *ui::UIController::Instance->diaryBoxes.at(i); }
    platform::Object& diaryNext() { return ui::UIController::Instance->nextBtn->object(); }
    flow::LevelController* level() const {
        flow::GameController* game = flow::GameController::Instance.get();
        return game ? game->currentLevel.get() : nullptr;
    }
    dressing::CharacterController& heroine() { return *level()->dressedHeroine(); }
    ui::UIGamePlay& display() { return *ui::UIController::gamePlay(); }
    // The state dump as a headless run writes it (docs/REPLAYS.md): what a player sees.
    platform::Json seen() { return platform::dumpState(engine(), session->settings, "MainGame"); }
    // The dump's entries, in tree order (kept scene first), of the objects that carry a component
    // of `type` and are active in the hierarchy.
    static std::vector<platform::Json> seenWith(const platform::Json& dump, std::string_view type) {
        std::vector<platform::Json> found;
        auto walk = [&](auto& self, const platform::Json& node) -> void {
            if (!node.value("active", true)) return;
            if (const auto c = node.find("components"); c != node.end())
                for (const auto& name : *c)
                    if (name.get<std::string>() == type) found.push_back(node);
            if (const auto c = node.find("children"); c != node.end())
                for (const auto& child : *c) self(self, child);
        };
        for (const char* scene : {"kept", "active"})
            for (const auto& root : dump["tree"][scene]) walk(walk, root);
        return found;
    }
    // The names of the popups and cards open now.
    std::vector<std::string> openCards() { return seen()["open"].get<std::vector<std::string>>(); }

    // The book items on the pages open now.
    std::vector<dressing::ClothSlot*> itemsShown() {
        std::vector<dressing::ClothSlot*> items;
        for (const auto& page : level()->pages)
            if (page && page->activeInHierarchy()) page->getComponentsInChildren(items);
        return items;
    }

    TempFolder save;
    platform::RecordingAnalytics analytics;
    std::unique_ptr<app::PlaySession> session;
    app::Finger* finger = nullptr;
    app::PlayerBot* bot_ = nullptr;

private:
    void play(platform::Routine move) {
        platform::RoutineHandle h = finger->startRoutine(std::move(move));
        ASSERT_TRUE(run().runUntil([&] { return !h.running(); }, 60 * 30)) << "the move did not end";
    }
};

}  // namespace testing_support
