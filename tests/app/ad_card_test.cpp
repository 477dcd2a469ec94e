// The local ad service's card in the window: it covers the game while an ad plays, counts down,
// and its close button ends the ad.
#include "app/ad_card.h"

#include <gtest/gtest.h>

#include "services/ads_controller.h"
#include "support/play_fixture.h"

namespace {

class AdCardTest : public testing_support::PlayTest {
protected:
    AdCardTest() { platform::AdMediation::setCurrent(&mediation); }
    ~AdCardTest() override {
        session.reset();
        platform::AdMediation::setCurrent(nullptr);
    }
    platform::LocalAdMediation mediation;
};

TEST_F(AdCardTest, CoversTheGameWhileTheAdPlaysAndItsCloseButtonEndsItWithTheReward) {
    mediation.settings().playSeconds = 5;
    start(0, true);
    app::AdCard& card = app::AdCard::create(engine(), mediation);
    ASSERT_TRUE(run().runUntil([&] { return mediation.isReady(platform::AdUnit::Rewarded); }, 60 * 5));
    runSeconds(0.2);
    EXPECT_FALSE(card.card->activeInHierarchy());

    int paid = 0;
    services::AdsAppLovinController::Instance->ShowRewardedAd([&] { ++paid; }, "cloth");
    ASSERT_TRUE(run().runUntil([&] { return mediation.showing(); }, 10));
    runSeconds(1.2);
    EXPECT_TRUE(card.card->activeInHierarchy());
    EXPECT_EQ(card.countdown->text, "closes in 4");
    tap(*card.card->find("Close"));
    runSeconds(0.2);
    EXPECT_FALSE(mediation.showing());
    EXPECT_FALSE(card.card->activeInHierarchy());
    EXPECT_EQ(paid, 1);
}

}  // namespace
