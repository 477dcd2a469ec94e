// The shipped diary screen with the outside services standing in: the remove-ads button buys
// through the store, a receipt found at start turns ads off, and the settings popup shows the
// developer button on test devices only.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/purchases.h"
#include "platform/services/remote_config.h"
#include "services/ads_controller.h"
#include "services/bridge.h"
#include "support/play_fixture.h"
#include "ui/cheat_controller.h"
#include "ui/setting_popup.h"
#include "ui/ui_controller.h"

namespace {

using Outcome = platform::LocalStoreSettings::Outcome;
// Plays the diary and level scenes with a local ad service, store and remote configuration behind
// the global pointers. A test opens the store, starts a session, taps buttons and runs the game
// until the effect shows in the save, the ad service or the scene. The store is opened before the
// session so that start-up can find a receipt in it. Receipts are a file in the save folder and
// outlive both the session and the store object, which lets a test play a second start.
constexpr const char* kNoAds = "HUD/UIRoot/Screen/DiaryExtras/NoAds";

class ServicesInPlay : public testing_support::PlayTest {
protected:
    ServicesInPlay() {
        platform::AdMediation::setCurrent(&mediation);
        platform::RemoteConfig::setCurrent(&config);
    }
    ~ServicesInPlay() override {
        // The session ends first, while the services its objects may use are still there.
        session.reset();
        store.reset();
        platform::Purchases::setCurrent(nullptr);
        platform::RemoteConfig::setCurrent(nullptr);
        platform::AdMediation::setCurrent(nullptr);
    }
    void openStore(Outcome outcome) {
        platform::LocalStoreSettings s;
        s.outcome = outcome;
        // The delay leaves time between the tap and the answer in which the store's dialog can be
        // seen open.
        s.answerAfterSeconds = 0.5;
        store = std::make_unique<platform::LocalPurchases>(
            std::vector<platform::StoreProduct>{{"com.dressup.stories.noads", "Remove ads", "$2.99", "USD", 2.99}},
            save / "receipts.json", "a-key-of-the-local-store-0123456789", "headless-device", s);
        // The assignment above frees the store of an earlier call, so the global pointer has to be
        // moved to the new one before anything uses it.
        platform::Purchases::setCurrent(store.get());
    }
    // The diary screen of a returning player, with every ad loaded.
    void startAtTheDiary() {
        start(0, true, 2);
        ASSERT_TRUE(run().runUntil([&] { return mediation.isReady(platform::AdUnit::Interstitial); }, 60 * 5));
        runSeconds(0.5);
    }
    int adsRemoved() const { return core::Module::store()->getInt("is_ads_removed", 0); }
    // An interstitial asked for with the pacing clocks run out: whether an ad showed.
    bool interstitialShows() {
        // Far past the 30 and 10 second thresholds, so a refusal comes from removed ads and not
        // from the pacing.
        core::GameManager::Instance->lastInterAdsTime = 1000;
        core::GameManager::Instance->lastRewardedAdsTime = 1000;
        bool ran = false;
        services::Bridge::Instance->ShowInterstitial([&] { ran = true; });
        const bool shown = mediation.showing();
        // The callback writes to a local variable, so it has to run before this method returns. It
        // comes at once when no ad shows and after the close when one does, which also leaves the
        // screen free for the caller.
        run().runUntil([&] { return ran; }, 60 * 5);
        return shown;
    }

    platform::LocalAdMediation mediation;
    platform::LocalRemoteConfig config{save / "remote.json"};
    std::unique_ptr<platform::LocalPurchases> store;
};

TEST_F(ServicesInPlay, BuyingRemoveAdsHidesTheBannerAtOnceTheButtonASecondLaterAndEndsInterstitials) {
    openStore(Outcome::Bought);
    startAtTheDiary();
    platform::Object* button = find(kNoAds);
    ASSERT_TRUE(button->activeInHierarchy());
    // Shown explicitly, so that its absence after the purchase is an effect of the purchase.
    services::AdsAppLovinController::Instance->ShowBanner();
    ASSERT_TRUE(mediation.bannerShown());

    tap(*button);
    EXPECT_TRUE(analytics.sent("click_removeAds"));
    ASSERT_NE(store->dialog(), nullptr) << "the store's dialog opens";
    ASSERT_TRUE(run().runUntil([&] { return adsRemoved() == 1; }, 60 * 2));
    EXPECT_FALSE(mediation.bannerShown());
    // Two waits on either side of the one-second delay: the button is still there after 0.5 s and
    // gone after 1.2 s.
    runSeconds(0.5);
    EXPECT_NE(engine().activeScene().find(kNoAds), nullptr) << "the button stays a moment";
    runSeconds(0.7);
    EXPECT_EQ(engine().activeScene().find(kNoAds), nullptr);
    EXPECT_FALSE(interstitialShows());
    // Rewarded ads are still there for the player who wants them.
    bool rewarded = false;
    services::Bridge::Instance->ShowRewardedAd([&] { rewarded = true; }, "cloth");
    ASSERT_TRUE(run().runUntil([&] { return rewarded; }, 60 * 5));
}

TEST_F(ServicesInPlay, ACancelledOrDeclinedPurchaseChangesNothing) {
    for (Outcome outcome : {Outcome::Cancelled, Outcome::Declined}) {
        openStore(outcome);
        startAtTheDiary();
        tap(*find(kNoAds));
        ASSERT_TRUE(run().runUntil([&] { return store->dialog() == nullptr; }, 60 * 2));
        // Longer than the second after which a completed purchase removes the button, so a late
        // removal would be noticed.
        runSeconds(1.5);
        EXPECT_EQ(adsRemoved(), 0);
        EXPECT_TRUE(find(kNoAds)->activeInHierarchy()) << "the player may try again";
        EXPECT_TRUE(interstitialShows());
        // Ends the session before the next round replaces the store it was using.
        session.reset();
    }
}

TEST_F(ServicesInPlay, AReceiptFoundAtStartTurnsAdsOffAndTheButtonGoesFromTheNextStart) {
    openStore(Outcome::Bought);
    startAtTheDiary();
    tap(*find(kNoAds));
    ASSERT_TRUE(run().runUntil([&] { return adsRemoved() == 1; }, 60 * 2));
    // A new install on the same device: the save is gone, the store's receipt is not.
    session.reset();
    // Only the settings go; receipts.json in the same folder stays, and the new store opened next
    // reads it.
    std::filesystem::remove(save / "settings.json");
    openStore(Outcome::Bought);
    startAtTheDiary();
    EXPECT_EQ(adsRemoved(), 1);
    EXPECT_FALSE(interstitialShows());
    // The screen was up before the store could answer; the next time it starts the button is gone.
    session.reset();
    startAtTheDiary();
    // Within the session of the purchase the button leaves the scene altogether; on a later start
    // it is still found, but inactive.
    EXPECT_FALSE(find(kNoAds)->activeSelf());
}

TEST_F(ServicesInPlay, TheDeveloperButtonShowsOnTestDevicesAndOpensThePanel) {
    // The unlisted round holds "headless-devix", which is the 13-character key plus one more
    // letter, so matching by prefix would wrongly show the button.
    for (bool listed : {false, true}) {
        // The headless device's id is "headless-device"; the list holds its first 13 characters.
        const nlohmann::json ids = listed ? nlohmann::json::array({"someone-else", "headless-devi"})
                                          : nlohmann::json::array({"headless-devix"});
        // The inner dump() makes the list a text and the outer one escapes it as a string value.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the session starts.
        std::ofstream(save / "remote.json") << nlohmann::json{{"devices_collection", nlohmann::json{{"device_ids", ids}}.dump()}}.dump();
        openStore(Outcome::Bought);
        startAtTheDiary();
        tap(ui::UIController::Instance->settingbtn->object());
        ui::SettingPopUp& settings = *ui::UIController::Instance->settingPopUp;
        ASSERT_TRUE(settings.isOpen());
        EXPECT_EQ(settings.cheatBtn->activeInHierarchy(), listed);
        if (listed) {
            tap(*settings.cheatBtn);
            const platform::Object& screen = *find("HUD/UIRoot/Screen");
            int shown = 0;
            // Each match adds 1, so the sum is 1 only when exactly one panel is active directly
            // under the screen; a hidden panel adds nothing and a second active one makes it 2.
            for (std::size_t i = 0; i < screen.childCount(); ++i)
                shown += screen.child(i)->name() == "CheatPanel" && screen.child(i)->activeSelf();
            EXPECT_EQ(shown, 1) << "a developer panel opens over the settings";
        }
        session.reset();
    }
}

}  // namespace

namespace {

TEST_F(ServicesInPlay, AnInterstitialAtTheNextButtonStillLeadsIntoTheStory) {
    for (int levelNumber : {2, 4}) {
        openStore(Outcome::Bought);
        start(300, false, levelNumber);
        ASSERT_TRUE(run().runUntil([&] { return mediation.isReady(platform::AdUnit::Interstitial); }, 60 * 5));
        // Set after the wait for loading, just before the button is used, so that the pacing can't
        // refuse the ad.
        core::GameManager::Instance->lastInterAdsTime = 1000;
        core::GameManager::Instance->lastRewardedAdsTime = 1000;
        ASSERT_TRUE(dressAndGoOn());
        // An EXPECT, so the story is still checked when no ad appeared.
        EXPECT_TRUE(run().runUntil([&] { return mediation.showing(); }, 60 * 2)) << "level " << levelNumber;
        // level() is tested first because there may be no level at that moment; a step index of 0
        // or more means the story has begun.
        EXPECT_TRUE(run().runUntil([&] { return level() && level()->storyStepIndex >= 0; }, 60 * 20))
            << "level " << levelNumber << "'s story did not begin after the ad";
        // The next round opens a new store, so the session using the present one has to end here.
        session.reset();
    }
}

}  // namespace
