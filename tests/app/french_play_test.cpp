// The game in French, as a player meets it: chosen in the settings popup and kept, every label and
// line in French, spoken by French voices, and a level played through to its win that way.
#include <gtest/gtest.h>

#include <set>

#include "flow/closet.h"
#include "platform/scene/widgets.h"
#include "stories/bubble_story.h"
#include "support/play_fixture.h"
#include "support/sounds_heard.h"
#include "ui/toast.h"

namespace {

// The trailing slash lets a child's name be appended directly. One operand of each + has to be a
// std::string, so the uses wrap it first.
constexpr const char* kCard = "HUD/UIRoot/Screen/SettingPopUp/Panel/Card/";

class FrenchPlay : public testing_support::PlayTest {
protected:
    // Reads the text even when the object is hidden. A missing object or one without a Text gives
    // "(no label)", so a wrong path shows up as a failed comparison instead of a null dereference.
    std::string label(std::string_view path) {
        platform::Object* o = find(path);
        const platform::Text* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text : "(no label)";
    }
    // ASSERT_TRUE returns only from this helper. If the popup did not open, the calling test still
    // goes on and fails at its own checks.
    void openSettings() {
        tap(*find("HUD/UIRoot/Screen/DiarySettings"));
        ASSERT_TRUE(find(std::string(kCard) + "Title")->activeInHierarchy());
    }
};

// Two taps take the language from English to French and back, and the game is reopened after each,
// so both directions of the change have to reach the save.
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
    // The win popup's title can be checked here without winning a level, because label() does not
    // ask whether its object is active.
    for (const auto& f : french) EXPECT_EQ(label(f.path), f.shown) << f.path;

    // A player coming back finds the game in French.
    reopen();
    runSeconds(0.5);
    openSettings();
    EXPECT_EQ(label(std::string(kCard) + "Title"), "Réglages");
    // And the next tap goes back to English.
    tap(*find(std::string(kCard) + "Language"));
    EXPECT_EQ(label(std::string(kCard) + "Title"), "Settings");
    // The way back to English is reopened too: a store that kept French and lost the later change
    // would pass everything above.
    reopen();
    runSeconds(0.5);
    EXPECT_EQ(label("HUD/UIRoot/Screen/WinPopUp/Panel/Card/Title"), "Level complete!");
}

// The diary's gift and closet, their popups, the lines made with numbers and the toast, as a
// player who chose French meets them.
TEST_F(FrenchPlay, TheGiftAndTheClosetSpeakFrench) {
    // Has to come before start(): no button is tapped to choose the language here, so the game
    // must find French in its save.
    platform::SettingsStore(save / "settings.json").setString("language", "fr");
    start(0, true);
    runSeconds(0.5);
    constexpr const char* kScreen = "HUD/UIRoot/Screen/";
    const std::string gift = std::string(kScreen) + "DailyGift/Panel/Card/";
    EXPECT_EQ(label(std::string(kScreen) + "DiaryExtras/Gift/Label"), "Cadeau");
    EXPECT_EQ(label(std::string(kScreen) + "DiaryExtras/Closet/Label"), "Dressing");

    // The gift's lines are put together from numbers: day 1 of 7 and 20 coins, each set in a
    // French sentence.
    tap(*find(std::string(kScreen) + "DiaryExtras/Gift"));
    const struct {
        std::string path;
        const char* shown;
    } popup[] = {
        {gift + "Title", "Cadeau du jour"},
        {gift + "Day", "Jour 1 sur 7"},
        {gift + "Reward", "+20 pièces"},
        {gift + "Claim/Label", "Prendre"},
    };
    for (const auto& p : popup) EXPECT_EQ(label(p.path), p.shown) << p.path;
    tap(*find(gift + "Claim"));
    EXPECT_EQ(ui::Toast::Instance->showing(), "Jour 1 sur 7\u00a0: +20 pièces");
    // Tapped again after the claim, the same popup puts the wait until tomorrow where the day and
    // the reward stood.
    tap(*find(std::string(kScreen) + "DiaryExtras/Gift"));
    EXPECT_EQ(label(gift + "Day"), "À demain\u00a0!");
    EXPECT_EQ(label(gift + "Reward"), "Ton prochain cadeau arrive demain.");
    tap(*find(gift + "Close"));

    tap(*find(std::string(kScreen) + "DiaryExtras/Closet"));
    flow::Closet& closet = *find(std::string(kScreen) + "Closet")->getComponent<flow::Closet>();
    ASSERT_TRUE(closet.isOpen());
    EXPECT_EQ(label(std::string(kScreen) + "Closet/Panel/Card/Title"), "Dressing");
    // Every heading of the first page is a French kind of clothes with its count; a silhouette
    // that takes an ad says so in French.
    std::vector<std::string> headings, badges;
    // A row is told by its children: "Count" marks a heading, "Badge/Price" a badge on an item.
    // Inactive rows are passed over, since their text is not on the page.
    for (std::size_t i = 0; i < closet.rows->childCount(); ++i) {
        platform::Object* row = closet.rows->child(i);
        if (!row->activeSelf()) continue;
        if (platform::Object* count = row->find("Count")) headings.push_back(count->getComponent<platform::Text>()->text);
        if (platform::Object* price = row->find("Badge/Price")) badges.push_back(price->getComponent<platform::Text>()->text);
    }
    // With no headings the loop below would check nothing and pass.
    ASSERT_FALSE(headings.empty());
    const std::set<std::string> kinds = {"Coiffures", "Manteaux", "Boucles d’oreilles", "Colliers", "Robes",
                                         "Jupes", "Hauts", "Chaussures", "Yeux", "Couleur des yeux", "Lèvres"};
    for (const std::string& h : headings) {
        // The kind is what stands before the first double space, so "Robes  2 sur 9" gives
        // "Robes". Without a double space, find returns npos and the whole text is compared. The
        // match is byte for byte, curly apostrophe included.
        EXPECT_TRUE(kinds.count(h.substr(0, h.find("  ")))) << h;
        EXPECT_NE(h.find(" sur "), std::string::npos) << h;
    }
    EXPECT_NE(std::find(badges.begin(), badges.end(), "PUB"), badges.end());
    EXPECT_EQ(std::find(badges.begin(), badges.end(), "AD"), badges.end());
}

TEST_F(FrenchPlay, TheBotPlaysTheFirstLevelInFrenchToItsWin) {
    // Made before the bot starts, so that the voices of the opening scenes are counted as well.
    testing_support::Ears ears;
    app::PlayerBot& bot = startBot({.language = "fr"});
    std::set<std::string> bubbles;
    std::string reminder, diary;  // level 1's, the first shown
    // The condition also does the collecting: bubbles and diary text come and go during play, so
    // they are noted at each poll and compared after the run.
    ASSERT_TRUE(run().runUntil(
        [&] {
            // Gathered anew at each poll, so no pointer is held to a bubble destroyed since. Both
            // the active and the kept scene are searched.
            std::vector<stories::BubbleStory*> shown;
            for (const platform::Scene* s : {&engine().activeScene(), &engine().keptScene()})
                for (std::size_t i = 0; i < s->rootCount(); ++i) s->root(i)->getComponentsInChildren(shown);
            for (const stories::BubbleStory* b : shown)
                if (b->bubbleTxt && b->bubbleTxt->object().activeInHierarchy())
                    bubbles.insert(b->bubbleTxt->text);
            // Only the first reminder that isn't empty is taken; those of later levels leave it
            // alone.
            if (ui::UIGamePlay* d = ui::UIController::gamePlay();
                reminder.empty() && d && d->remindTxt && !d->remindTxt->text.empty())
                reminder = d->remindTxt->text;
            // The entry is written bit by bit, so the longest text seen is kept, and a page
            // cleared later does not wipe it.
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
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 when the
    // entry begins this way, npos otherwise.
    EXPECT_EQ(diary.rfind("Cher journal, un pique-nique au soleil", 0), 0u) << diary;
    // In French voices, never the English ones.
    EXPECT_GT(ears.count("fr/Conversation/story_01_1"), 0);
    EXPECT_GT(ears.count("fr/Diary/diary_01"), 0);
    // A zero count alone would also fit a silent game; the two French counts above rule that out.
    EXPECT_EQ(ears.count("EngConversation/story_01_1"), 0);
}

}  // namespace
