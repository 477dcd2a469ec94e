// The wrappers' named events: what each service hears, in which order and with which values, and
// what is lost while the analytics service is not ready.
#include <gtest/gtest.h>

#include "services/ads_fixture.h"
#include "services/apps_flyer_tracking.h"

namespace {

using services::AppsFlyerTracking;
using services::FirebaseManager;
using Values = std::vector<std::pair<std::string, std::string>>;

// Checks the static event functions of the analytics and attribution wrappers against what the
// recording services received: names, order, parameter names and values. SetUp brings the services
// up, makes sure the analytics wrapper is initialized and empties both event lists, so tests can
// compare exact sizes and positions. A test closes the analytics side by setting
// firebaseInitialized to false; attribution is expected to go on recording in that state.
class AnalyticsEvents : public testing_support::AdsTest {
protected:
    void SetUp() override {
        start();
        // The wrapper becomes initialized in the frame after activation, not inside start().
        run.runFrames(1);
        ASSERT_TRUE(firebase->firebaseInitialized);
        // Whatever start-up recorded is dropped, so sizes and indexes in the tests count only what
        // the tests send.
        analytics.events.clear();
        attribution.events.clear();
    }
    // Turns each event into text such as "rate_app (star=4)", or the bare name when it has no
    // parameters, so one comparison covers names, parameter order and values.
    std::vector<std::string> described() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.events) out.push_back(platform::describe(e));
        return out;
    }
};

TEST_F(AnalyticsEvents, AnAdsEarningsGoAsTwoImpressionsOfSevenAndEightThenARevenueRecord) {
    // The amount has more digits than std::to_string would keep (0.000123), so the exact
    // comparisons below catch a lossy conversion.
    const platform::AdInfo info{7, "INTER", "local", "home", 0.000123456, "exact"};
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "before the service is ready");
        // The flag is switched directly, without restarting the services; the static functions of
        // the wrapper follow it from the next call.
        firebase->firebaseInitialized = ready;
        analytics.events.clear();
        attribution.events.clear();
        // Revenue records are a list of their own that SetUp leaves alone, and both rounds expect
        // to find exactly one.
        attribution.revenues.clear();
        FirebaseManager::Event_af_ad_impression(info);
        FirebaseManager::Event_af_ad_impression_ds(info);
        AppsFlyerTracking::Event_af_ad_impression(info);
        if (ready) {
            ASSERT_EQ(analytics.events.size(), 2u);
            auto names = [](const platform::AnalyticsEvent& e) {
                std::vector<std::string> out;
                for (const auto& p : e.params) out.push_back(p.name);
                return out;
            };
            EXPECT_EQ(analytics.events[0].name, "ad_impression");
            EXPECT_EQ(names(analytics.events[0]),
                      (std::vector<std::string>{"ad_platform", "adFormat", "networkName", "networkPlacement", "value",
                                                "revenuePrecision", "currency"}));
            EXPECT_EQ(analytics.events[1].name, "fbs_ad_impression");
            EXPECT_EQ(names(analytics.events[1]),
                      (std::vector<std::string>{"ad_platform", "adFormat", "networkName", "networkPlacement", "value",
                                                "ds_ads_value", "revenuePrecision", "currency"}));
            // Index 5 is ds_ads_value in the list above. std::get<double> throws for any other
            // stored type, so this also proves that the value is sent as a number and not as text.
            EXPECT_EQ(std::get<double>(analytics.events[1].params[5].value), 0.000123456);
        } else {
            EXPECT_TRUE(analytics.events.empty());
        }
        // Attribution hears either way: the record, then the event with the same values.
        const Values values = {{"ad_current_code", "local"}, {"af_currency", "USD"}, {"value", "0.000123456"}};
        ASSERT_EQ(attribution.revenues.size(), 1u);
        // The record names applovin as the network, while the "local" from info travels in the
        // values as ad_current_code.
        EXPECT_EQ(attribution.revenues[0].monetizationNetwork, "applovin");
        EXPECT_EQ(attribution.revenues[0].revenue, 0.000123456);
        EXPECT_EQ(attribution.revenues[0].values, values);
        ASSERT_EQ(attribution.events.size(), 1u);
        EXPECT_EQ(attribution.events[0].name, "af_ad_impression");
        EXPECT_EQ(attribution.events[0].values, values);
    }
}

TEST_F(AnalyticsEvents, AnAdsLifeGoesToBothServicesUnderItsOwnNames) {
    const platform::AdInfo info{3, "REWARDED", "local", "", 0.01, "exact"};
    // Joins an analytics function to its attribution counterpart and the name expected for the
    // pair. Plain function pointers are enough because these are static functions without
    // arguments.
    struct Case {
        void (*analyticsSide)();
        void (*attributionSide)();
        const char* sent;
    };
    // The sent name can't be derived from the function's name: the interstitial impression goes
    // out as ads_inter_click_impression.
    const Case cases[] = {
        {FirebaseManager::LogEvent_ads_inter_impression, AppsFlyerTracking::LogEvent_ads_inter_impression,
         "ads_inter_click_impression"},
        {FirebaseManager::LogEvent_ads_open_request, AppsFlyerTracking::LogEvent_ads_open_request, "ads_open_request"},
        {FirebaseManager::LogEvent_ads_banner_click, AppsFlyerTracking::LogEvent_ads_banner_click, "ads_banner_click"},
    };
    for (const Case& c : cases) {
        c.analyticsSide();
        c.attributionSide();
    }
    // The 150-character error is longer than the analytics side keeps, so its parameter comes out
    // as 100 characters.
    FirebaseManager::LogEvent_ads_open_failed(std::string(150, 'x'));
    AppsFlyerTracking::LogEvent_ads_open_failed(std::string(150, 'x'));
    FirebaseManager::LogEvent_ads_reward_complete(info);
    AppsFlyerTracking::LogEvent_ads_reward_complete(info);
    EXPECT_EQ(described(), (std::vector<std::string>{"ads_inter_click_impression", "ads_open_request", "ads_banner_click",
                                                     "ads_open_failed (error_info=" + std::string(100, 'x') + ")",
                                                     "ads_reward_complete (network=local)"}));
    // Three table rows and the two calls after them make five, so index 3 is the failed open and
    // index 4 the completed reward.
    ASSERT_EQ(attribution.events.size(), 5u);
    EXPECT_EQ(attribution.events[0].name, "ads_inter_click_impression");
    EXPECT_EQ(attribution.events[3].values, (Values{{"error_info", std::string(150, 'x')}})) << "attribution keeps it whole";
    EXPECT_EQ(attribution.events[4].values, (Values{{"network", "local"}}));
}

TEST_F(AnalyticsEvents, APurchaseGoesToAnalyticsFirstThenTwiceToAttribution) {
    // The expected revenue is 0.63 of the price: 1.99 × 0.63 = 1.2537, sent to both services.
    const platform::StoreProduct product{"com.dressup.stories.noads", "No ads", "$1.99", "EUR", 1.99};
    // One call on the attribution wrapper reaches both services. The last two arguments become the
    // ending of the specific event names, here _shop_noads, and analytics also gets them as
    // section and pack_name.
    AppsFlyerTracking::Event_af_purchase(product, "shop", "noads");
    EXPECT_EQ(described(), (std::vector<std::string>{
                               "firebase_purchase_shop_noads (fbs_product=No ads, fbs_product_id=com.dressup.stories.noads, "
                               "fbs_price=$1.99, fbs_revenue=1.2537, fbs_currency=USD, section=shop, pack_name=noads)"}));
    const Values values = {{"af_revenue", "1.2537"}, {"af_content_id", "com.dressup.stories.noads"}, {"af_currency", "EUR"}};
    // The general event comes first and the one for this section and pack second, both with the
    // same values.
    ASSERT_EQ(attribution.events.size(), 2u);
    EXPECT_EQ(attribution.events[0].name, "af_purchase");
    EXPECT_EQ(attribution.events[1].name, "af_purchase_shop_noads");
    EXPECT_EQ(attribution.events[0].values, values);
    EXPECT_EQ(attribution.events[1].values, values);

    // Before the service is ready only attribution hears of it.
    firebase->firebaseInitialized = false;
    analytics.events.clear();
    AppsFlyerTracking::Event_af_purchase(product, "shop", "noads");
    EXPECT_TRUE(analytics.events.empty());
    // Attribution's list was not emptied in between: two events from the first purchase and two
    // from this one make 4.
    EXPECT_EQ(attribution.events.size(), 4u);
}

TEST_F(AnalyticsEvents, TheOperationsNothingCallsYetSendTheirOwnNamesAndValues) {
    FirebaseManager::LogEvent_RateApp(4);
    FirebaseManager::LogEvent_NextChappter();
    FirebaseManager::LogEvent_ads_native_impression();
    // The flag picks the parameter, not the event: false sends the item under unlock_coin, true
    // under unlock_reward.
    FirebaseManager::LogEvent_UnlockCloth("skirt-2", false);
    FirebaseManager::LogEvent_UnlockCloth("skirt-2", true);
    EXPECT_EQ(described(), (std::vector<std::string>{"rate_app (star=4)", "next_chapter", "ads_native_request_impression",
                                                     "a_unlock_cloth (unlock_coin=skirt-2)",
                                                     "a_unlock_cloth (unlock_reward=skirt-2)"}));
    // The numbers arrive as text, and the key differs by event: the hint uses level, the replay
    // chapter_event.
    AppsFlyerTracking::LogEvent_reward_hint(3);
    AppsFlyerTracking::LogEvent_ClickReplay(5);
    AppsFlyerTracking::LogEvent_IntroGame();
    ASSERT_EQ(attribution.events.size(), 3u);
    EXPECT_EQ(attribution.events[0].name, "reward_hint");
    EXPECT_EQ(attribution.events[0].values, (Values{{"level", "3"}}));
    EXPECT_EQ(attribution.events[1].values, (Values{{"chapter_event", "5"}}));
    EXPECT_EQ(attribution.events[2].name, "finished_intro_game");
    // An event without parameters is recorded with an empty list of values.
    EXPECT_TRUE(attribution.events[2].values.empty());
}

}  // namespace
