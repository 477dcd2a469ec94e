// The ad controller over the local ad service: what loads when, what shows, and which
// continuations and rewards run.
#include <gtest/gtest.h>

#include "services/ads_fixture.h"

using platform::AdUnit;
using platform::LocalAdSettings;

// The fixture supplies what the tests use bare: the controller `ads`, absent until start() or
// startLoaded() makes it, the local ad service `mediation`, and sent(), which counts reported
// events by name.
class AdsController : public testing_support::AdsTest {};

TEST_F(AdsController, LoadsEveryUnitAtOnceThenChecksEvery30SecondsAndRetriesAMissingOneEvery3) {
    startLoaded();
    EXPECT_EQ(sent("ads_open_request"), 1);
    EXPECT_EQ(sent("ads_inter_request_complete"), 1);
    EXPECT_EQ(sent("ads_reward_request_complete"), 1);
    EXPECT_TRUE(attribution.sent("ads_inter_request"));
    run.runSeconds(25);
    EXPECT_EQ(mediation.loadRequests(AdUnit::Interstitial), 1);  // all loaded: nothing asked again

    // A unit that keeps failing is asked for again every 3 seconds, each time reported.
    mediation.settings().fill = false;
    // With filling switched off, the ad used up here cannot be replaced, so each later request
    // fails.
    mediation.show(AdUnit::Interstitial);  // uses it up
    run.runSeconds(5.5);                   // the 30-second check comes round, then a retry 3 seconds on
    const int before = sent("ads_inter_request");
    // Slightly more than three gaps of 3 seconds, so a third retry due right at the ninth second
    // is still counted.
    run.runSeconds(9.01);
    EXPECT_EQ(sent("ads_inter_request") - before, 3);
    // Only the very first request was filled, so failures trail requests by one.
    EXPECT_EQ(sent("ads_inter_failed"), sent("ads_inter_request") - 1);
}

TEST_F(AdsController, AnInterstitialRunsItsContinuationAfterItClosesAndAnotherLoadsASecondLater) {
    startLoaded();
    int closed = 0;
    ads->ShowInterstitialAd([&] { ++closed; });
    run.runFrames(2);
    EXPECT_TRUE(mediation.showing());
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(run.runUntil([&] { return !mediation.showing(); }, 120));
    run.runFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sent("ads_inter_complete"), 1);
    EXPECT_FALSE(loaded(AdUnit::Interstitial));
    // Together with the two frames above this is about 0.93 s after the close, just short of the
    // one-second wait. The next 0.2 s crosses it.
    run.runSeconds(0.9);
    EXPECT_EQ(mediation.loadRequests(AdUnit::Interstitial), 1);
    run.runSeconds(0.2);
    EXPECT_EQ(mediation.loadRequests(AdUnit::Interstitial), 2);
    EXPECT_EQ(closed, 1);

    // One that fails to show still lets the game go on.
    ASSERT_TRUE(run.runUntil([&] { return loaded(AdUnit::Interstitial); }, 120));
    mediation.settings().showFails = true;
    ads->ShowInterstitialAd([&] { ++closed; });
    // Nothing ever comes on screen here, so the continuation has to be run by the failure itself.
    // The count of 2 also shows that it ran only once.
    run.runFrames(3);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(sent("ads_inter_show_failed"), 1);
}

TEST_F(AdsController, TheRewardPaysWhetherItsEventComesBeforeOrShortlyAfterTheClose) {
    struct Case {
        const char* reward;
        double lag;
        bool pays;
    };
    // The lag is the time from the close to the reward event. A reward 1.5 s late is still paid
    // and one 3 s late is not, so the controller's wait must end somewhere between.
    const Case cases[] = {
        {"before", 0, true},
        {"after", 0.05, true},
        {"after", 1.5, true},
        {"after", 3.0, false},  // long after: another ad's, or none
        {"never", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reward) + " " + std::to_string(c.lag));
        platform::applyLocalAdSetting(mediation.settings(), std::string("reward=") + c.reward);
        mediation.settings().rewardLagSeconds = c.lag;
        // One controller serves all the cases, so a late reward left over from the fourth would
        // show up as a payment in the fifth.
        if (!ads) startLoaded();
        ASSERT_TRUE(run.runUntil([&] { return loaded(AdUnit::Rewarded); }, 600));
        int paid = 0;
        ads->ShowRewardedAd([&] { ++paid; }, "cloth");
        EXPECT_EQ(analytics.events.back().name, "reward_ads_btn_interact");
        run.runFrames(3);
        ASSERT_TRUE(mediation.showing());
        EXPECT_EQ(paid, 0);  // never while the ad is on screen
        ASSERT_TRUE(run.runUntil([&] { return !mediation.showing(); }, 120));
        // Longer than the largest lag of 3 s, so the late event does arrive within the case and is
        // seen to pay nothing.
        run.runSeconds(3.5);
        EXPECT_EQ(paid, c.pays ? 1 : 0);
    }
    // One for each case, paid or not: this event does not depend on the reward.
    EXPECT_EQ(sent("ads_reward_complete"), 5);
}

TEST_F(AdsController, ARewardedRequestWithNoAdReadyIsDroppedAndASecondRequestReplacesTheFirst) {
    start();
    int first = 0, second = 0;
    ads->ShowRewardedAd([&] { ++first; }, "x3rewards");  // the service is not even up
    run.runSeconds(1);
    EXPECT_FALSE(mediation.showing());
    ASSERT_TRUE(run.runUntil([&] { return loaded(AdUnit::Rewarded); }, 300));
    ads->ShowRewardedAd([&] { ++first; }, "cloth");
    // No frame runs between the two calls, so the first ad is not yet on screen and its callback
    // can still be replaced.
    ads->ShowRewardedAd([&] { ++second; }, "cloth");
    run.runSeconds(3);
    // Covers both of the first callback's requests: the early one was not kept until an ad loaded,
    // and the later one was replaced.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// With ads removed, or hidden for the run from the developer panel, only rewarded ads show.
TEST_F(AdsController, RemovedOrHiddenAdsLeaveOnlyRewardedOnes) {
    // The removed pass comes first because the controller is started in it with the flag already
    // stored, which lets the load counts below be checked from zero. The second pass reuses that
    // controller.
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "hidden");
        if (removed) store.setInt(services::AdsAppLovinController::IS_ADS_REMOVED, 1);
        ui::CheatController::shouldHideInterstitialAds = !removed;
        if (!ads) start();
        ASSERT_TRUE(run.runUntil([&] { return loaded(AdUnit::Rewarded); }, 300));
        run.runSeconds(1);
        if (removed) {
            EXPECT_EQ(mediation.loadRequests(AdUnit::AppOpen), 0);
            EXPECT_EQ(mediation.loadRequests(AdUnit::Interstitial), 0);
        }
        int open = 0, inter = 0, paid = 0;
        ads->ShowAdOpenIfReady([&] { ++open; });
        ads->ShowInterstitialAd([&] { ++inter; });
        ads->ShowBanner();
        // No frame has run since the calls, so the continuations must run inside them. A caller
        // waiting for an ad that will not show would otherwise hang.
        EXPECT_EQ(open, 1);  // at once
        EXPECT_EQ(inter, 1);
        EXPECT_FALSE(mediation.bannerShown());
        EXPECT_FALSE(mediation.showing());
        ads->ShowRewardedAd([&] { ++paid; }, "cloth");
        ASSERT_TRUE(run.runUntil([&] { return mediation.showing(); }, 10));
        ASSERT_TRUE(run.runUntil([&] { return !mediation.showing(); }, 120));
        run.runFrames(3);
        EXPECT_EQ(paid, 1);
        // Cleared so that the second pass tests hiding alone.
        store.setInt(services::AdsAppLovinController::IS_ADS_REMOVED, 0);
    }
}

TEST_F(AdsController, AnAppOpenAdShowsOnAResumeOnlyAfterTheFirst45Seconds) {
    startLoaded();
    // Runs on until the given game time, then pauses and resumes. Time only moves forward, so
    // calls need rising values: after 44 the next runs about 2 more seconds.
    auto resumeAt = [&](double at) {
        run.runSeconds(at - engine.time().gameTime);
        engine.setPaused(true);
        engine.setPaused(false);
        run.runFrames(3);
        return mediation.showing() && mediation.showingUnit() == AdUnit::AppOpen;
    };
    EXPECT_FALSE(resumeAt(44));
    EXPECT_TRUE(resumeAt(46));
}

TEST_F(AdsController, TheBootGoesOnAfterTheAppOpenAdClosesOrFailsToShow) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "shows");
        if (!ads) startLoaded();
        ASSERT_TRUE(run.runUntil([&] { return loaded(AdUnit::AppOpen); }, 600));
        mediation.settings().showFails = fails;
        int goOn = 0;
        ads->ShowAdOpenIfReady([&] { ++goOn; });
        // Unlike with ads removed, the continuation must not run inside the call, as an ad is
        // ready and has to close or fail first.
        EXPECT_EQ(goOn, 0);
        ASSERT_TRUE(run.runUntil([&] { return goOn == 1; }, 120));
        // A further second would reveal a continuation run twice, for instance on both the showing
        // and the closing.
        run.runSeconds(1);
        EXPECT_EQ(goOn, 1);
        mediation.settings().showFails = false;
    }
}

// The banner is made once as the service comes up, hidden at the bottom centre on a clear
// background; with ads removed it is never made, so nothing can show it.
TEST_F(AdsController, TheBannerIsMadeAtTheBottomCentreOnAClearBackgroundOnlyWithAdsOn) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "on");
        // Each pass gets its own service, so its banner count starts at zero. It is made current,
        // and the flag and unit are set, before start(), because the banner is made while the
        // controller comes up.
        platform::LocalAdMediation fresh;
        platform::AdMediation::setCurrent(&fresh);
        store.setInt(services::AdsAppLovinController::IS_ADS_REMOVED, removed ? 1 : 0);
        services::AdsAppLovinController::keys.bannerUnit = "0123456789abcdef";
        if (services) engine.destroy(*services);
        run.runFrames(1);
        start();
        ASSERT_TRUE(run.runUntil([&] { return ads->isAdsReady(); }, 300));
        EXPECT_FALSE(fresh.bannerShown()) << "shown before it was asked for";
        EXPECT_EQ(fresh.bannersCreated(), removed ? 0 : 1);
        if (!removed) {
            EXPECT_EQ(fresh.bannerUnit(), "0123456789abcdef");
            EXPECT_EQ(fresh.bannerPosition(), platform::BannerPosition::BottomCenter);
            const platform::BannerBackground bg = fresh.bannerBackground();
            EXPECT_EQ(bg.r + bg.g + bg.b + bg.a, 0.0f) << "the background is not clear black";
        }
        ads->ShowBanner();
        EXPECT_EQ(fresh.bannerShown(), !removed);
        ads->HideBanner();
        EXPECT_FALSE(fresh.bannerShown());
        if (services) engine.destroy(*services);
        services = nullptr;
        run.runFrames(1);
        // The pass's service is a local about to go out of scope, so the controller is destroyed
        // and the fixture's service made current again before that.
        platform::AdMediation::setCurrent(&mediation);
    }
    // The keys belong to the class, not to one controller, so they would carry over into later
    // tests.
    services::AdsAppLovinController::keys = {};
}
