// The facade's interstitial pacing and its level reports.
#include <gtest/gtest.h>

#include "platform/device/device_services.h"
#include "services/ads_fixture.h"
#include "services/revenue_text.h"

// Exercises the facade: when it lets an interstitial through, what it reports at a level's start
// and completion, and which addresses it opens. The pacing tests work on the game manager's two
// clocks and watch the local ad service and the close callback. Level reports are read from the
// two recorders, and opened links from a headless device installed for that one test. The last
// test needs no fixture and checks how revenue amounts are written as text.
class BridgePacing : public testing_support::AdsTest {};

TEST_F(BridgePacing, AnInterstitialShowsPastLevel1OnlyOnceBothClocksArePastTheirThresholds) {
    startLoaded();
    struct Case {
        int level;
        float interClock, rewardClock;
        bool shows;
    };
    const Case cases[] = {
        {1, 100, 100, false},   // never on level 1
        {2, 30, 100, false},    // exactly 30 s is not past 30
        {2, 30.01f, 100, true},
        {2, 100, 10, false},    // within 10 s of a rewarded ad's close
        {2, 100, 10.01f, true},
        {5, 29, 5, false},
    };
    // Each row runs at three positions and must give the same answer at each, so six rows make 18
    // rounds.
    for (const Case& c : cases)
        for (core::InterstitialPosition at : {core::InterstitialPosition::LoadLevel, core::InterstitialPosition::NextButtonClick,
                                              core::InterstitialPosition::ShowWinPopup}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", clocks " + std::to_string(c.interClock) + " " +
                         std::to_string(c.rewardClock) + ", position " + std::to_string(int(at)));
            // An earlier round may have used up the loaded ad. Without this wait a refusal could
            // come from an empty slot instead of the pacing.
            ASSERT_TRUE(run.runUntil([&] { return loaded(platform::AdUnit::Interstitial); }, 600));
            core::Module::currentLevel(c.level);
            // The clocks run with game time, so they are written after the wait and just before
            // the request; set earlier, the 30 of the second row would already have moved past its
            // boundary.
            manager->lastInterAdsTime = c.interClock;
            manager->lastRewardedAdsTime = c.rewardClock;
            int closed = 0;
            bridge->ShowInterstitialAtPosition(at, [&] { ++closed; });
            EXPECT_EQ(closed, c.shows ? 0 : 1);  // declined: in the same call
            run.runFrames(2);
            EXPECT_EQ(mediation.showing(), c.shows);
            ASSERT_TRUE(run.runUntil([&] { return !mediation.showing(); }, 120));
            run.runFrames(2);
            // One callback per request in both cases: a refused round had its own inside the call
            // and must not get another, and a shown round gets it once the ad has closed.
            EXPECT_EQ(closed, 1);
        }
}

TEST_F(BridgePacing, TheClocksStartAtZeroAndARewardedCloseRestartsTheRewardedOne) {
    startLoaded();
    // A clock that started at zero and has not been reset reads about the same as the engine's
    // game time.
    EXPECT_NEAR(manager->lastInterAdsTime, engine.time().gameTime, 0.05);
    ads->ShowRewardedAd([] {}, "cloth");
    run.runFrames(3);
    ASSERT_TRUE(run.runUntil([&] { return !mediation.showing(); }, 120));
    run.runFrames(3);
    // Only a few frames have passed since the close, so the rewarded clock is close to zero, while
    // the interstitial clock was not reset by the rewarded ad and is past a second.
    EXPECT_LT(manager->lastRewardedAdsTime, 0.1f);
    EXPECT_GT(manager->lastInterAdsTime, 1.0f);
}

TEST_F(BridgePacing, LevelMomentsGoToTheAnalyticsServiceOnceItIsUpThenToAttribution) {
    start();
    // Before the analytics service has started its events are lost; attribution always hears.
    bridge->SendEventLoadLevel(2);
    // start() runs no frame by itself, which is why the wrapper is still uninitialized at this
    // point.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(attribution.events.size(), 1u);
    run.runFrames(1);
    ASSERT_TRUE(firebase->firebaseInitialized);
    analytics.events.clear();
    attribution.events.clear();

    bridge->SendEventLoadLevel(3);
    bridge->SendEventCompleteLevel(3);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(platform::describe(analytics.events[0]), "a_level_start (id_level=3)");
    EXPECT_EQ(platform::describe(analytics.events[1]), "a_level_complete (id_level=3)");
    ASSERT_EQ(attribution.events.size(), 2u);
    // Attribution gets the same moments without the a_ prefix, and with the level under
    // chapter_event where analytics uses id_level.
    EXPECT_EQ(attribution.events[0].name, "level_start");
    EXPECT_EQ(attribution.events[1].name, "level_complete");
    EXPECT_EQ(attribution.events[0].values, (std::vector<std::pair<std::string, std::string>>{{"chapter_event", "3"}}));
}

// The link buttons open their address only as http or https; empty (as shipped) opens nothing.
TEST_F(BridgePacing, TheLinksOpenOnlyTheirOwnWebAddresses) {
    platform::HeadlessServices device;
    // The global now points at a local variable and is reset on the last line of the body. An
    // ASSERT in between would return early and leave it pointing at a dead object, so the checks
    // here are EXPECTs.
    platform::DeviceServices::setCurrent(&device);
    start();
    // The rate address comes from the remote configuration held by the game manager, unlike the
    // four below, which come from the facade's static links.
    manager->m_DataConfigRemote.gameURL = "https://example.com/store";
    EXPECT_TRUE(bridge->OpenRate());
    struct Case {
        std::string address;
        bool opens;
    };
    // The upper-case HTTP row shows that the scheme is matched without regard to case, and that
    // the address is passed on unchanged.
    const Case cases[] = {{"", false},
                          {"https://example.com/a", true},
                          {"HTTP://example.com/b", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"intent://x#Intent;end", false}};
    using Link = bool (services::Bridge::*)();
    const std::pair<std::string services::LinkAddresses::*, Link> links[] = {
        {&services::LinkAddresses::instagram, &services::Bridge::OpenInstagram},
        {&services::LinkAddresses::facebook, &services::Bridge::Facebook},
        {&services::LinkAddresses::youtube, &services::Bridge::Youtube},
        {&services::LinkAddresses::moreGames, &services::Bridge::MoreGame}};
    services::Bridge& facade = *bridge;
    for (const auto& link : links)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.address);
            // All addresses are emptied and a single one is set, so a method that read another
            // link's address would open nothing and fail the rows that should open.
            services::Bridge::links = {};
            services::Bridge::links.*link.first = c.address;
            device.clearOpenedUrls();
            const bool opened = (facade.*link.second)();
            EXPECT_EQ(opened, c.opens);
            EXPECT_EQ(device.openedUrls(), c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        }
    // links is static and would keep the last address for later tests.
    services::Bridge::links = {};
    platform::DeviceServices::setCurrent(nullptr);
}

TEST(RevenueText, IsPlainDigitsRoundedTo15SignificantWithNoTrailingZeros) {
    // 0.1 + 0.2 is stored as 0.30000000000000004, which 15 significant digits round to 0.3. The
    // rows 1e-7 and 1e17 make sure that very small and very large amounts are written out without
    // an exponent.
    const std::pair<double, const char*> cases[] = {
        {2, "2"},           {0.000123456, "0.000123456"}, {0.0012, "0.0012"}, {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"}, {123456.789, "123456.789"},    {1e17, "100000000000000000"},
        {0, "0"},           {-1.5, "-1.5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(services::revenueText(value), text) << value;
    // A purchase is reported at 0.63 of its price, here 1.99 × 0.63.
    EXPECT_EQ(services::purchaseRevenueText(1.99), "1.2537");
}
