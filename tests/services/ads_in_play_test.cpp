// The shipped game with the local ad service filling: the boot waits for its app-open ad, and the
// win popup's rewarded claim pays three times the coins.
#include <gtest/gtest.h>

#include "platform/ad_mediation.h"
#include "support/play_fixture.h"

namespace {

class AdsInPlay : public testing_support::PlayTest {
protected:
    AdsInPlay() { platform::AdMediation::setCurrent(&mediation); }
    ~AdsInPlay() override {
        session.reset();
        platform::AdMediation::setCurrent(nullptr);
    }
    std::string scene() { return session->scenes.activeSceneName(); }
    platform::LocalAdMediation mediation;
};

TEST_F(AdsInPlay, TheBootWaitsForTheAppOpenAdToCloseThenOpensThePlayScene) {
    mediation.settings().playSeconds = 3;
    startAtBoot(true);
    ASSERT_TRUE(run().runUntil([&] { return mediation.showing(); }, 60 * 10)) << "no app-open ad at the boot";
    EXPECT_EQ(mediation.showingUnit(), platform::AdUnit::AppOpen);
    runSeconds(2.5);
    EXPECT_EQ(scene(), "Boot") << "the play scene opened under the ad";
    ASSERT_TRUE(run().runUntil([&] { return scene() == "MainGame"; }, 60 * 2));
}

TEST_F(AdsInPlay, TheRewardedClaimPays300AfterTheAdAndOpensTheDiary) {
    start();
    ASSERT_TRUE(run().runUntil([&] { return mediation.isReady(platform::AdUnit::Rewarded); }, 60 * 5));
    winLevel();
    tap(*find("HUD/UIRoot/Screen/WinPopUp/Panel/Card/X3Button"));
    ASSERT_TRUE(run().runUntil([&] { return mediation.showing(); }, 10));
    EXPECT_EQ(core::Module::cr_Coin(), 0) << "paid while the ad was on screen";
    waitForTheDiary();
    EXPECT_EQ(core::Module::cr_Coin(), 300);
    EXPECT_EQ(core::Module::currentLevel(), 2);
}

}  // namespace
