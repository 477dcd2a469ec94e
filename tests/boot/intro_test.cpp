// The boot scene as a player meets it: the loading bar, then the play scene for a returning player,
// or the heroine cards, the swipe and the intro line on a first run.
#include <gtest/gtest.h>

#include "boot/intro_manager.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "makeup/hand_controller.h"
#include "platform/device/audio.h"
#include "platform/scene/skeleton_view.h"
#include "platform/time/time.h"
#include "support/play_fixture.h"

namespace {

using platform::Vec2;

class IntroTest : public testing_support::PlayTest {
protected:
    boot::IntroManager& intro() {
        platform::Object* o = find("Intro");
        return *o->getComponent<boot::IntroManager>();
    }
    bool choosing() { return intro().container && intro().container->activeInHierarchy(); }
    std::string scene() { return session->scenes.activeSceneName(); }
    platform::Object& card(int i) { return *intro().btnChooseSkins[std::size_t(i)]; }
    std::string guidance() { return intro().txtGuidance->text; }
    std::vector<core::CharacterData>& heroines() {
        return core::GameManager::Instance->SavedCharacterData.characterData;
    }
    // To the skin choice, then a tap on card `i` and on until it can be swiped.
    void chooseCard(int i) {
        ASSERT_TRUE(run().runUntil([&] { return choosing(); }, 60 * 6));
        runSeconds(0.2);
        tap(card(i));
        ASSERT_TRUE(run().runUntil([&] { return intro().isSwipeEnable; }, 60 * 3));
    }
    // A drag on the settled card of `pixels` straight down (screen pixels are 1/100 world unit).
    void dragCard(Vec2 by) {
        const Vec2 from = onScreen(card(intro().skinId));
        press(from, from + by);
    }
};

TEST_F(IntroTest, AReturningPlayerSeesTheLoadingBarThenThePlaySceneWithNoCards) {
    startAtBoot(true);
    const platform::Handle<core::GameManager> manager = core::GameManager::Instance;
    ASSERT_TRUE(manager);
    runSeconds(3.9);
    EXPECT_EQ(scene(), "Boot");
    EXPECT_TRUE(intro().loadingScreen->activeInHierarchy());
    EXPECT_GT(intro().loadSlider->value(), boot::IntroManager::kBarStart);
    EXPECT_LT(intro().loadSlider->value(), boot::IntroManager::kBarEnd);
    ASSERT_TRUE(run().runUntil([&] { return scene() == "MainGame"; }, 30));
    runSeconds(0.5);
    // The long-lived objects came along, and the play scene's copy of them went.
    EXPECT_EQ(core::GameManager::Instance.get(), manager.get());
    std::vector<core::GameManager*> managers;
    for (platform::Scene* s : {&engine().keptScene(), &engine().activeScene()})
        for (std::size_t i = 0; i < s->rootCount(); ++i) s->root(i)->getComponentsInChildren(managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_EQ(engine().activeScene().find("Intro"), nullptr) << "the boot scene is gone";
}

TEST_F(IntroTest, AFirstRunChoosesACardSwipesItReadsTheLineAndPlaysLevelOneInThatSkin) {
    struct Heard : platform::RecordingAudioDevice {
        Heard() { setCurrent(this); }
        ~Heard() override { setCurrent(nullptr); }
        bool started(const std::string& clip) const {
            for (const Record& r : records())
                if (r.action == Action::Start && r.clip == clip) return true;
            return false;
        }
    } heard;
    startAtBoot();
    ASSERT_TRUE(run().runUntil([&] { return choosing(); }, 60 * 6));
    runSeconds(0.2);
    EXPECT_EQ(guidance(), "Tap a card to choose");
    tap(card(1));
    ASSERT_EQ(heroines().size(), 1u);
    EXPECT_EQ(heroines()[0].skinId, "2");
    // A second card while the first one moves changes nothing.
    tap(card(2));
    EXPECT_EQ(heroines().size(), 1u);
    EXPECT_EQ(intro().skinId, 1);
    ASSERT_TRUE(run().runUntil([&] { return intro().isSwipeEnable; }, 60 * 3));
    EXPECT_LT(card(1).position().length(), 1e-3f) << "the chosen card rests in the middle";
    EXPECT_GT(card(0).position().y, 9.6f) << "the others flew off the top";
    runSeconds(0.1);
    EXPECT_EQ(guidance(), "Swipe down on the card");

    dragCard({0, 360});
    EXPECT_FALSE(intro().isSwipeEnable);
    EXPECT_EQ(card(1).getComponent<platform::SkeletonView>()->currentAnimation(), "Action2");
    EXPECT_FALSE(intro().handTut->object().activeInHierarchy());
    ASSERT_TRUE(run().runUntil([&] { return intro().introStory->activeInHierarchy(); }, 90));
    EXPECT_TRUE(heard.started("Sound/Intro/first_play_intro"));
    runSeconds(3.1);
    EXPECT_EQ(intro().introText->text,
              "This is <b>your</b> story.\nNew town, new school, and a wardrobe\nwaiting to be filled. Let's get dressed!");
    ASSERT_TRUE(run().runUntil([&] { return scene() == "MainGame" && level() && level()->bookIsOpen(); }, 60 * 12));
    EXPECT_EQ(heroine().slot_body->sprite->name(), "body2");
}

TEST_F(IntroTest, OnlyASwipeLongerThanOneWorldUnitCountsInAnyDirection) {
    startAtBoot();
    chooseCard(0);
    dragCard({0, 90});  // 0.9 units
    EXPECT_TRUE(intro().isSwipeEnable);
    EXPECT_TRUE(intro().handTutSwipeCoroutine.running()) << "the hint goes on";
    dragCard({-150, 0});  // sideways, 1.5 units
    EXPECT_FALSE(intro().isSwipeEnable);
    EXPECT_FALSE(intro().handTutSwipeCoroutine.running());
}

TEST_F(IntroTest, QuittingAfterTheChoiceBringsTheWholeIntroBackWithTheChoiceForgotten) {
    startAtBoot();
    chooseCard(2);
    // As if the first run had saved her before it was cut short.
    core::GameManager::Instance->SavedCharacterData.SaveData();
    session->settings.flush();
    session.reset();

    startAtBoot();
    EXPECT_TRUE(core::Module::isFirstOpen());
    run().step();
    ASSERT_TRUE(core::GameManager::Instance);
    EXPECT_TRUE(heroines().empty());
    ASSERT_TRUE(run().runUntil([&] { return choosing(); }, 60 * 6));
    tap(card(0));
    ASSERT_EQ(heroines().size(), 1u);
    EXPECT_EQ(heroines()[0].skinId, "1");
}

TEST_F(IntroTest, RealTimeDelaysIgnoreTheGameSpeedAndGameTimeWaitsFollowIt) {
    startAtBoot();
    ASSERT_TRUE(run().runUntil([&] { return choosing(); }, 60 * 6));
    runSeconds(0.2);
    engine().time().timeScale = 0.5f;
    makeup::HandController& hand = *intro().tutorialHand;
    tap(card(0));
    // The card settles 0.5 real seconds after the tap: the hint hand goes first.
    runSeconds(0.4);
    EXPECT_TRUE(hand.handAnim->object().activeInHierarchy());
    runSeconds(0.15);
    EXPECT_FALSE(hand.handAnim->object().activeInHierarchy());
    ASSERT_TRUE(run().runUntil([&] { return intro().isSwipeEnable; }, 60 * 3));
    // The hint's 1.25 s rest is game time: at half speed the hand is back up after 2.5 real s.
    platform::Object& hint = intro().handTut->object();
    runSeconds(2.4);
    EXPECT_FLOAT_EQ(hint.localPosition().y, boot::IntroManager::kHintBottom) << "resting at the bottom";
    runSeconds(0.2);
    EXPECT_GT(hint.localPosition().y, 0) << "back up and sliding again";

    dragCard({0, 300});
    // The intro line shows one real second after the swipe.
    runSeconds(0.9);
    EXPECT_FALSE(intro().introStory->activeInHierarchy());
    runSeconds(0.2);
    EXPECT_TRUE(intro().introStory->activeInHierarchy());
    // Typed over 3 s of game time (6 real s here), then held back 1 s of game time (2 real s).
    ASSERT_TRUE(run().runUntil([&] { return intro().isCoroutineMainGame.running(); }, 60 * 8));
    runSeconds(1.9);
    EXPECT_EQ(scene(), "Boot");
    ASSERT_TRUE(run().runUntil([&] { return scene() == "MainGame"; }, 30));
}

TEST_F(IntroTest, WithAdsRemovedTheChoiceShowsInTheFrameTheBarFills) {
    startAtBoot();
    session->settings.setInt("is_ads_removed", 1);
    ASSERT_TRUE(run().runUntil([&] { return bool(intro().loadingBar); }, 10));
    ASSERT_TRUE(run().runUntil([&] { return !intro().loadingBar; }, 60 * 6));
    EXPECT_EQ(intro().loadSlider->value(), boot::IntroManager::kBarEnd);
    EXPECT_TRUE(choosing());
    EXPECT_FALSE(intro().loadingScreen->activeInHierarchy());
}

}  // namespace
