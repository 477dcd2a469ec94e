// The shipped game with the local ad service filling: the boot waits for its app-open ad, and the
// win popup's rewarded claim pays three times the coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/ad_mediation.h"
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
    runSeconds(0.5);
    EXPECT_TRUE(mediation.bannerShown()) << "the play scene's interface shows the banner";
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
    // The diary's report of the win: the facade's, then the level's own.
    auto at = [&](const char* name) {
        return std::find_if(analytics.events.begin(), analytics.events.end(),
                            [&](const platform::AnalyticsEvent& e) { return e.name == name; });
    };
    ASSERT_NE(at("a_level_complete"), analytics.events.end());
    EXPECT_EQ(platform::describe(*at("a_level_complete")), "a_level_complete (id_level=1)");
    EXPECT_LT(at("a_level_complete"), at("complete_level_1"));
}

TEST_F(AdsInPlay, AfterTheNextButtonsInterstitialTheClaimShowsNoneUntilTheDelayHasPassedAgain) {
    start(0, false, 2);
    // Well past the first delay after start, with an interstitial loaded.
    runSeconds(31);
    ASSERT_TRUE(run().runUntil([&] { return mediation.isReady(platform::AdUnit::Interstitial); }, 60 * 5));
    int interstitials = 0;
    bool wasShowing = false;
    auto watch = [&] {
        const bool now = mediation.showing() && mediation.showingUnit() == platform::AdUnit::Interstitial;
        if (now && !wasShowing) ++interstitials;
        wasShowing = now;
        return false;
    };
    ASSERT_TRUE(dressAndGoOn());
    run().runUntil(watch, 60 * 3);
    EXPECT_EQ(interstitials, 1) << "the next button showed no interstitial";
    // The story is short of the delay: the claim comes within it and must not show a second one.
    winLevel();
    tap(*find("HUD/UIRoot/Screen/WinPopUp/Panel/Card/ClaimButton"));
    run().runUntil(watch, 60 * 3);
    EXPECT_EQ(interstitials, 1) << "a second interstitial within the delay";
    waitForTheDiary();
    EXPECT_EQ(core::Module::currentLevel(), 3);
}

}  // namespace
