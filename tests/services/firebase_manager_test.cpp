// The analytics wrapper bringing up its services: the gate on its events, the remote
// configuration's values as the game reads them, the test-device list and the push token.
#include "services/firebase_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "platform/services/attribution.h"
#include "platform/util/log.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "ui/ui_ports.h"

namespace {

using services::FirebaseManager;

// Runs the analytics wrapper against local versions of analytics, attribution, remote
// configuration and push messaging. A test writes the server's values with serve(), calls start(),
// then reads the wrapper's getters, the game manager's configuration and the recorders. Later
// changes are made by serving a new document, calling serverChanged() and letting time run. The
// destructor removes the object that carries the wrapper before it clears the four global
// pointers.
class FirebaseTest : public testing_support::EngineTest {
protected:
    FirebaseTest() {
        platform::Analytics::setCurrent(&analytics);
        platform::Attribution::setCurrent(&attribution);
        platform::RemoteConfig::setCurrent(&config);
        platform::PushMessaging::setCurrent(&messaging);
    }
    ~FirebaseTest() override {
        if (services) engine.destroy(*services);
        run.runFrames(1);
        platform::PushMessaging::setCurrent(nullptr);
        platform::RemoteConfig::setCurrent(nullptr);
        platform::Attribution::setCurrent(nullptr);
        platform::Analytics::setCurrent(nullptr);
    }
    // The server's values, as the document the local service reads.
    void serve(const std::string& json) { std::ofstream(document) << json; }
    void start(bool listenForUpdates = true) {
        services = &engine.createObject("Services");
        services->setActive(false);
        manager = &services->addComponent<core::GameManager>();
        manager->levelsModel = std::make_shared<core::LevelsModel>();
        firebase = &services->addComponent<FirebaseManager>();
        // Has to be set while the object is still inactive, so that the wrapper finds it when it
        // starts.
        firebase->listenForUpdates = listenForUpdates;
        services->setActive(true);
        run.runSeconds(1);  // fetched and active
    }
    // Names only, in the order recorded; parameters are left out.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.events) out.push_back(e.name);
        return out;
    }

    testing_support::TempFolder folder;
    // Built from folder, and config below is built from this path, so the three must keep their
    // order of declaration.
    std::filesystem::path document = folder / "remote.json";
    platform::RecordingAnalytics analytics;
    platform::RecordingAttribution attribution;
    platform::LocalRemoteConfig config{document};
    platform::LocalPushMessaging messaging{folder / "push_token"};
    platform::Object* services = nullptr;
    core::GameManager* manager = nullptr;
    FirebaseManager* firebase = nullptr;
};

TEST_F(FirebaseTest, ItLogsInThenHandsEveryPushTokenToAttributionWithADeleteAppEvent) {
    start();
    ASSERT_TRUE(firebase->firebaseInitialized);
    EXPECT_EQ(analytics.userProperties, (std::vector<std::pair<std::string, std::string>>{{"sign_up_method", "Google"}}));
    ASSERT_EQ(attribution.pushTokens, std::vector<std::string>{messaging.token()});
    // A new token has to be handed on as well: the list grows from one to two, and the second
    // token adds the second delete_app at the end of the names below.
    messaging.refreshToken();
    run.runSeconds(1);
    EXPECT_EQ(attribution.pushTokens.size(), 2u);
    EXPECT_EQ(attribution.pushTokens.back(), messaging.token());
    EXPECT_EQ(names(), (std::vector<std::string>{"login", "fbs_login", "delete_app", "delete_app"}));
}

TEST_F(FirebaseTest, OnADeviceWithoutTheServiceNothingTheWrapperSendsGoesAndNothingIsFetched) {
    // Set before start(), because the wrapper checks for the service while it comes up.
    analytics.dependencies = platform::DependencyStatus::UnavailableMissing;
    // With a valid document waiting, NoFetchYet below means that no fetch was tried, not that one
    // came back with nothing.
    serve(R"({"qor009_configs": "{\"version\": \"2\"}"})");
    start();
    EXPECT_FALSE(firebase->firebaseInitialized);
    FirebaseManager::LogEvent("a_level_start");
    ui::logClickSetting();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(config.lastFetchStatus(), platform::FetchStatus::NoFetchYet);
    EXPECT_TRUE(attribution.pushTokens.empty());
    // Game code's direct events are not the wrapper's to hold back.
    platform::Analytics::current().logEvent("complete_level_1");
    EXPECT_EQ(names(), std::vector<std::string>{"complete_level_1"});
}

TEST_F(FirebaseTest, TheConfigurationReadOnFetchIsTheOneActiveBeforeThatFetchIsActivated) {
    // The configuration is a JSON text inside a JSON string, hence the escaped quotes; the getter
    // returns the inner text, {"version": "2"}.
    serve(R"({"qor009_configs": "{\"version\": \"2\"}"})");
    start();
    // The first fetch's own values were not active yet when it read them.
    EXPECT_EQ(manager->remoteConfigs.version, core::RemoteConfigs{}.version);
    // By now the fetch has been activated, so the getter sees version 2 although the parsed
    // configuration checked above still has its default version.
    EXPECT_EQ(firebase->GetStringValue("qor009_configs", ""), R"({"version": "2"})");
    EXPECT_TRUE(firebase->remoteInitialized);
    // This key is not in the served document, and the answer is a default text held on the game's
    // side, not the fallback passed in.
    EXPECT_EQ(firebase->GetStringValue("qor006_configs", ""), "default local string");

    // A real-time update is made active; a failed one changes nothing.
    serve(R"({"qor009_configs": "{\"version\": \"3\"}"})");
    // Announces the new document; the second that follows gives the fetch and its activation time
    // to finish.
    config.serverChanged();
    run.runSeconds(1);
    EXPECT_EQ(firebase->GetStringValue("qor009_configs", ""), R"({"version": "3"})");
    // The failure is switched on before version 4 is announced, so the value is on offer but can't
    // arrive, and version 3 has to stay.
    config.settings().fetchFails = true;
    serve(R"({"qor009_configs": "{\"version\": \"4\"}"})");
    config.serverChanged();
    run.runSeconds(1);
    EXPECT_EQ(firebase->GetStringValue("qor009_configs", ""), R"({"version": "3"})");
}

TEST_F(FirebaseTest, TestDevicesAreThoseListedExactly) {
    struct Case {
        const char* devices;  // the "devices_collection" text; nullptr: no such key
        const char* asked;
        bool test;
    };
    // A device counts only when the text is an object whose device_ids is an array holding exactly
    // that string. A bare array, a single string, another letter case and an id one character
    // shorter than the listed one all give false.
    const Case cases[] = {
        {nullptr, "abc1234567890", false},
        {"", "abc1234567890", false},
        {"not json", "abc1234567890", false},
        {"[\"abc1234567890\"]", "abc1234567890", false},
        {"{}", "abc1234567890", false},
        {"{\"device_ids\": []}", "abc1234567890", false},
        {"{\"device_ids\": \"abc1234567890\"}", "abc1234567890", false},
        {"{\"device_ids\": [\"x\", \"abc1234567890\"]}", "abc1234567890", true},
        {"{\"device_ids\": [\"ABC1234567890\"]}", "abc1234567890", false},
        {"{\"device_ids\": [\"abc1234567890\"]}", "abc123456789", false},
    };
    // The wrapper is started without listening for updates; the loop calls its update handler
    // itself.
    start(false);
    for (const Case& c : cases) {
        platform::LogCapture quiet;
        nlohmann::json doc = nlohmann::json::object();
        if (c.devices) doc["devices_collection"] = c.devices;
        // The list is stored as a string, so dump() escapes it and the wrapper has to parse it a
        // second time. That is how broken text can be served inside a valid document.
        serve(doc.dump());
        config.serverChanged();
        run.runSeconds(0.5);
        firebase->ConfigUpdateListenerEventHandler("");
        run.runFrames(2);
        EXPECT_EQ(firebase->IsTestDevice(c.asked), c.test) << (c.devices ? c.devices : "(no key)");
    }
    // What the settings popup asks with: the device id's first 13 characters in lower case.
    EXPECT_EQ(ui::testDeviceKey("ABCdef0123456789ffff"), "abcdef0123456");
    // An id shorter than 13 characters is kept whole and only put in lower case.
    EXPECT_EQ(ui::testDeviceKey("Short"), "short");
}

TEST_F(FirebaseTest, TypedReadsKeepTheCallersDefaultWhenTheValueIsMissingOrNotOfTheType) {
    // "one" is a bare number here while the others are strings; it must still read as the number 1
    // and as true.
    serve(R"({"n": "2.5", "word": "abc", "yes": "true", "one": 1, "maybe": "perhaps", "inf": "1e999"})");
    start();
    platform::LogCapture quiet;
    EXPECT_EQ(firebase->GetNumberValue("n", 7), 2.5);
    EXPECT_EQ(firebase->GetNumberValue("one", 7), 1);
    EXPECT_EQ(firebase->GetNumberValue("word", 7), 7);
    // 1e999 is beyond the range of a double, so it counts as unreadable and the default 7 is
    // returned.
    EXPECT_EQ(firebase->GetNumberValue("inf", 7), 7);
    EXPECT_EQ(firebase->GetNumberValue("absent", 7), 7);
    EXPECT_TRUE(firebase->GetBoolValue("yes", false));
    EXPECT_TRUE(firebase->GetBoolValue("one", false));
    // The same unreadable word is asked for with both defaults, so an implementation that gave a
    // fixed answer would fail one of the two lines.
    EXPECT_TRUE(firebase->GetBoolValue("maybe", true));
    EXPECT_FALSE(firebase->GetBoolValue("maybe", false));
    EXPECT_EQ(firebase->GetStringValue("absent", "fallback"), "fallback");
}

}  // namespace
