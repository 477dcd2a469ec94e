// The partner pick that opens level 06: a card tapped is his look saved at once, a long enough
// drag reveals him, and three real seconds later he stands by her and her book opens.
#include <gtest/gtest.h>

#include "boot/ui_male_pick.h"
#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "flow/game_controller.h"
#include "platform/scene/skeleton_view.h"
#include "platform/time/time.h"
#include "support/play_fixture.h"

namespace {

using platform::Vec2;

// Each test begins in level 06 with the partner cards on show and `pick` pointing at their
// component.
class PartnerPickTest : public testing_support::PlayTest {
protected:
    // Level 06 is the catalogue's sixth.
    static constexpr int kPickLevel = 6;

    void SetUp() override {
        // The session has to be started before its settings can be written, and the saved heroine
        // goes in before the run is taken on to the diary.
        start(0, true, kPickLevel);
        // She was made with the third skin.
        session->settings.setString("SavedCharacterData",
                                    R"({"characterData": [{"skinId": "3", "clothDatas": [{"clothId": "3", "clothType": 1}]}]})");
        // A returning player opens the current level from the diary.
        ASSERT_TRUE(run().runUntil([this] { return diaryNext().activeInHierarchy(); }, 60 * 10));
        tap(diaryNext());
        ASSERT_TRUE(run().runUntil([this] { return level() != nullptr; }, 60 * 5));
        runSeconds(0.3);
        ASSERT_NE(level(), nullptr);
        std::vector<boot::UIMalePick*> picks;
        level()->object().getComponentsInChildren(picks);
        // Exactly one, so front() is the pick the player sees. A fatal failure in SetUp also keeps
        // the test body from running with a null `pick`.
        ASSERT_EQ(picks.size(), 1u);
        pick = picks.front();
    }
    platform::Object& card(int i) { return pick->btnChooseSkins[std::size_t(i)]->object(); }
    dressing::CharacterController& partner() { return *level()->characterController; }
    // Taps card `i` and runs until it takes a swipe. An ASSERT here leaves just this helper; the
    // calling test goes on.
    void chooseAndSettle(int i) {
        tap(card(i));
        ASSERT_TRUE(run().runUntil([&] { return pick->isSwipeEnable; }, 60 * 3));
    }
    // Starts from where the chosen card is on the screen at that moment, and `by` is in screen
    // pixels.
    void drag(Vec2 by) {
        const Vec2 from = onScreen(pick->cardAnim->object());
        press(from, from + by);
    }

    boot::UIMalePick* pick = nullptr;
};

TEST_F(PartnerPickTest, SheStandsInHerSavedLookWhileTheTappedPartnerIsSavedAtOnceAndASecondTapIsIgnored) {
    std::vector<dressing::ChangeClothCtrl*> stages;
    level()->object().getComponentsInChildren(stages);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages.front()->charac->slot_body->sprite->name(), "body3");
    EXPECT_FALSE(display().object().activeInHierarchy()) << "the display hides while she chooses";
    EXPECT_FALSE(level()->bookIsOpen());
    tap(card(1));
    // Read straight after the tap, without waiting for the card to settle or be swiped, so the
    // choice would survive quitting at this point.
    const std::string saved = session->settings.getString("SavedCharacterData");
    EXPECT_NE(saved.find("\"Sam\""), std::string::npos) << saved;
    EXPECT_EQ(core::GameManager::Instance->SavedCharacterData.maleData.characterName, "Sam");
    tap(card(2));
    EXPECT_EQ(core::GameManager::Instance->SavedCharacterData.maleData.characterName, "Sam");
    // Still the index of the first card tapped, counted from 0.
    EXPECT_EQ(pick->skinId, 1);
}

TEST_F(PartnerPickTest, ADragOverAHundredPixelsRevealsHimAndThreeRealSecondsLaterTheLevelStarts) {
    chooseAndSettle(2);
    // Card indices start at 0 and the animations' numbers at 1, so card 2 plays Idle3 and later
    // Action3.
    EXPECT_EQ(pick->cardAnim->currentAnimation(), "Idle3");
    // 95 pixels falls short of the hundred, so the card goes on waiting; the sideways drag of 130
    // below is long enough, whatever its direction.
    drag({0, 95});
    EXPECT_TRUE(pick->isSwipeEnable);
    engine().time().timeScale = 0.25f;  // the reveal's wait is real time
    drag({-130, 0});
    EXPECT_FALSE(pick->isSwipeEnable);
    EXPECT_EQ(pick->cardAnim->currentAnimation(), "Action3");
    // 2.8 s and then 3.1 s bracket the three real seconds. At quarter speed a wait in game time
    // would last 12.
    runSeconds(2.8);
    EXPECT_FALSE(partner().object().activeInHierarchy());
    runSeconds(0.3);
    ASSERT_TRUE(partner().object().activeInHierarchy());
    EXPECT_EQ(partner().slot_body->sprite->name(), "body3");
    EXPECT_FALSE(pick->object().activeInHierarchy());
    EXPECT_TRUE(display().object().activeInHierarchy());
    engine().time().timeScale = 1;
    ASSERT_TRUE(run().runUntil([&] { return level()->bookIsOpen(); }, 60 * 2));
    EXPECT_EQ(level()->levelSteps.size(), 1u) << "the catalogue's record plays: one dressing step";
}

}  // namespace
