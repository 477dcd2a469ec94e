// The game in French, as a player meets it: chosen in the settings popup and kept, every label and
// line in French, spoken by French voices, and a level played through to its win that way.
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/widgets.h"
#include "stories/bubble_story.h"
#include "support/play_fixture.h"
#include "support/sounds_heard.h"

namespace {

constexpr const char* kCard = "HUD/UIRoot/Screen/SettingPopUp/Panel/Card/";

class FrenchPlay : public testing_support::PlayTest {
protected:
    std::string label(std::string_view path) {
        platform::Object* o = find(path);
        const platform::Text* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text : "(no label)";
    }
    void openSettings() {
        tap(*find("HUD/UIRoot/Screen/DiarySettings"));
        ASSERT_TRUE(find(std::string(kCard) + "Title")->activeInHierarchy());
    }
};

TEST_F(FrenchPlay, TheSettingsPopupSwitchesTheLanguageAndTheChoiceIsKept) {
    start(0, true);
    openSettings();
    EXPECT_EQ(label(std::string(kCard) + "Title"), "Settings");
    EXPECT_EQ(label(std::string(kCard) + "Language/Label"), "English");

    tap(*find(std::string(kCard) + "Language"));
    // Everything on the popup and behind it changes at once.
    const struct {
        const char* path;
        const char* shown;
    } french[] = {
        {"HUD/UIRoot/Screen/SettingPopUp/Panel/Card/Title", "Réglages"},
        {"HUD/UIRoot/Screen/SettingPopUp/Panel/Card/Language/Label", "Français"},
        {"HUD/UIRoot/Screen/SettingPopUp/Panel/Card/MusicLabel", "Musique"},
        {"HUD/UIRoot/Screen/SettingPopUp/Panel/Card/Policy/Label", "Confidentialité"},
        {"HUD/UIRoot/Screen/DiaryExtras/NoAds/Label", "Sans pub"},
        {"HUD/UIRoot/Screen/WinPopUp/Panel/Card/Title", "Niveau terminé\u00a0!"},
    };
    for (const auto& f : french) EXPECT_EQ(label(f.path), f.shown) << f.path;

    // A player coming back finds the game in French.
    reopen();
    runSeconds(0.5);
    openSettings();
    EXPECT_EQ(label(std::string(kCard) + "Title"), "Réglages");
    // And the next tap goes back to English.
    tap(*find(std::string(kCard) + "Language"));
    EXPECT_EQ(label(std::string(kCard) + "Title"), "Settings");
    reopen();
    runSeconds(0.5);
    EXPECT_EQ(label("HUD/UIRoot/Screen/WinPopUp/Panel/Card/Title"), "Level complete!");
}

TEST_F(FrenchPlay, TheBotPlaysTheFirstLevelInFrenchToItsWin) {
    testing_support::Ears ears;
    app::PlayerBot& bot = startBot({.language = "fr"});
    std::set<std::string> bubbles;
    std::string reminder, diary;  // level 1's, the first shown
    ASSERT_TRUE(run().runUntil(
        [&] {
            std::vector<stories::BubbleStory*> shown;
            for (const platform::Scene* s : {&engine().activeScene(), &engine().keptScene()})
                for (std::size_t i = 0; i < s->rootCount(); ++i) s->root(i)->getComponentsInChildren(shown);
            for (const stories::BubbleStory* b : shown)
                if (b->bubbleTxt && b->bubbleTxt->object().activeInHierarchy())
                    bubbles.insert(b->bubbleTxt->text);
            if (ui::UIGamePlay* d = ui::UIController::gamePlay();
                reminder.empty() && d && d->remindTxt && !d->remindTxt->text.empty())
                reminder = d->remindTxt->text;
            if (ui::UIController::Instance && !ui::UIController::Instance->diaryBoxes.empty())
                if (const ui::DiaryBox* box = ui::UIController::Instance->diaryBoxes[0].get();
                    box && box->diaryTxt)
                    if (box->diaryTxt->text.size() > diary.size()) diary = box->diaryTxt->text;
            return bot.done;
        },
        60 * 240));
    ASSERT_TRUE(bot.failures.empty()) << bot.failures.front();
    EXPECT_GE(core::Module::currentLevel(), 2) << "level 1 won";

    EXPECT_EQ(reminder,
              "Mia part pique-niquer avec ses amis\u00a0: choisis une tenue confortable et colorée\u00a0!");
    EXPECT_TRUE(bubbles.count("Quelle belle journée pour un pique-nique au parc\u00a0!"))
        << "the first line, typed out";
    EXPECT_TRUE(bubbles.count("C’est le plus beau pique-nique de toute ma vie.")) << "the last line";
    EXPECT_EQ(diary.rfind("Cher journal, un pique-nique au soleil", 0), 0u) << diary;
    // In French voices, never the English ones.
    EXPECT_GT(ears.count("fr/Conversation/story_01_1"), 0);
    EXPECT_GT(ears.count("fr/Diary/diary_01"), 0);
    EXPECT_EQ(ears.count("EngConversation/story_01_1"), 0);
}

}  // namespace
