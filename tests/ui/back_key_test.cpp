// The back key (Escape, the browser's back) closes the popup or card open over the play, newest
// first; with none open the play goes on as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/store_card.h"
#include "core/module.h"
#include "platform/device/device_services.h"
#include "platform/scene/input.h"
#include "platform/services/purchases.h"
#include "platform/services/remote_config.h"
#include "support/play_fixture.h"
#include "ui/internet_popup.h"
#include "ui/setting_popup.h"
#include "ui/ui_controller.h"

namespace {

using Names = std::vector<std::string>;

class BackKey : public testing_support::PlayTest {
protected:
    // The services are made current here, before a test body calls start(), so the game finds them
    // from its first frame.
    BackKey() {
        platform::DeviceServices::setCurrent(&device);
        platform::RemoteConfig::setCurrent(&config);
    }
    ~BackKey() override {
        // The session belongs to the base class and would outlive the members declared below.
        // Ending it first means the game shuts down while its device, config and store still exist
        // and are still current.
        session.reset();
        platform::Purchases::setCurrent(nullptr);
        platform::RemoteConfig::setCurrent(nullptr);
        platform::DeviceServices::setCurrent(nullptr);
    }
    void back() {
        // The key is only queued here; the frames run next are what deliver it and let the popup
        // close.
        engine().input().queueBack();
        runSeconds(0.1);
    }
    // A store that leaves its dialog up until the player answers.
    void withAStore() {
        // A thousand seconds is far longer than the test runs after opening the dialog, so an
        // answer can come only from what the test does.
        platform::LocalStoreSettings s;
        s.answerAfterSeconds = 1000;
        store = std::make_unique<platform::LocalPurchases>(
            std::vector<platform::StoreProduct>{{"com.dressup.stories.noads", "Remove ads", "$2.99", "USD", 2.99}},
            save / "receipts.json", "a-key-of-the-local-store-0123456789", "headless-device", s);
        // Tests call this before starting the game, and the fixture keeps ownership of the store.
        platform::Purchases::setCurrent(store.get());
    }
    // The diary of a returning player on a test device (the settings offer the developer panel).
    void startAtTheDiary() {
        // The inner object is dumped to text first, so "devices_collection" is a string holding
        // JSON and not a nested object. The temporary stream closes at the end of the statement,
        // so the file is complete before start().
        std::ofstream(save / "remote.json") << nlohmann::json{
            {"devices_collection",
             nlohmann::json{{"device_ids", nlohmann::json::array({"headless-devi"})}}.dump()}}.dump();
        start(0, true, 2);
        runSeconds(0.5);
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    void openSettings(platform::Object& button) {
        tap(button);
        ASSERT_EQ(openCards(), Names{"SettingPopUp"});
    }
    ui::UIController& root() { return *ui::UIController::Instance; }

    platform::HeadlessServices device;
    // The path comes from the base class's save folder, which is built before the members here.
    platform::LocalRemoteConfig config{save / "remote.json"};
    std::unique_ptr<platform::LocalPurchases> store;
};

// One session is played forward through three places, checking in each that back removes the
// settings and leaves what is under them alone.
TEST_F(BackKey, ClosesTheSettingsOnTheDiaryTheDressingAndTheStory) {
    startAtTheDiary();
    openSettings(root().settingbtn->object());
    back();
    EXPECT_EQ(openCards(), Names{});
    EXPECT_FALSE(root().settingPopUp->isOpen());

    tap(diaryNext());
    // The level may not exist for the first frames, hence the null check before asking for its
    // book.
    ASSERT_TRUE(run().runUntil([this] { return level() && level()->bookIsOpen(); }, 600));
    openSettings(*find("HUD/UIRoot/GamePlay/SettingButton"));
    back();
    EXPECT_EQ(openCards(), Names{});
    EXPECT_TRUE(level()->bookIsOpen()) << "the dressing goes on under it";

    ASSERT_TRUE(dressAndGoOn());
    // A step index of 0 or more is taken as the story having begun.
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 20));
    // Here the settings are opened by a direct call, not by a tap on a button.
    root().OpenSetting();
    ASSERT_EQ(openCards(), Names{"SettingPopUp"});
    back();
    EXPECT_EQ(openCards(), Names{});
}

TEST_F(BackKey, ClosesTheNewestFirstTheDeveloperPanelThenTheSettings) {
    startAtTheDiary();
    openSettings(root().settingbtn->object());
    tap(*root().settingPopUp->cheatBtn);
    // openCards() lists the oldest first, so back must take the last name. The extra parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(openCards(), (Names{"SettingPopUp", "CheatPanel"}));
    back();
    EXPECT_EQ(openCards(), Names{"SettingPopUp"});
    back();
    EXPECT_EQ(openCards(), Names{});
}

TEST_F(BackKey, CancelsTheStoresCardWithoutBuying) {
    withAStore();
    startAtTheDiary();
    app::StoreCard::create(engine(), *store);
    tap(*find("HUD/UIRoot/Screen/DiaryExtras/NoAds"));
    runSeconds(0.1);
    ASSERT_EQ(openCards(), Names{"StoreCard"});
    back();
    EXPECT_EQ(openCards(), Names{});
    // An empty card list alone would not show that the purchase ended, so the store's own dialog
    // is checked too.
    EXPECT_EQ(store->dialog(), nullptr);
    // A purchase that went through late would show up within this second.
    runSeconds(1);
    EXPECT_EQ(core::Module::store()->getInt("is_ads_removed", 0), 0);
}

// The network is already down when the game starts, and the popup comes up by itself. The same key
// is then pressed twice, with only the network state changed between the presses.
TEST_F(BackKey, ClosesTheConnectivityPopupOnlyOnceTheNetworkIsBack) {
    device.setOffline(true);
    startAtTheDiary();
    runSeconds(2);
    ASSERT_EQ(openCards(), Names{"InternetPopUp"});
    back();
    EXPECT_EQ(openCards(), Names{"InternetPopUp"}) << "still offline: back is a retry";
    device.setOffline(false);
    back();
    EXPECT_EQ(openCards(), Names{});
    EXPECT_FALSE(root().internetPopUp->isOpenPopup);
}

TEST_F(BackKey, WithNothingOpenTheDressingGoesOn) {
    start();
    // Read before the key, so a coin gained or lost in the 0.6 seconds that follow would show.
    const int coins = core::Module::cr_Coin();
    back();
    runSeconds(0.5);
    EXPECT_TRUE(level()->bookIsOpen());
    EXPECT_EQ(openCards(), Names{});
    EXPECT_EQ(core::Module::cr_Coin(), coins);
}

}  // namespace
