/*
 * Brings up analytics, remote configuration and push messaging, and holds events back until
 * analytics can run. OnStart asks for the dependencies; an Available answer leads to
 * InitializeFirebase, which opens the gate, sends the login events, registers the push callbacks
 * and starts a fetch. With listenForUpdates set, a second path listens for updates, fetches again
 * and passes the configuration text to the game manager. Answers arrive through callbacks that may
 * outlive the manager, so those that need it hold a handle and test it. The getters read active
 * values and fall back to the caller's default.
 */
#include "services/firebase_manager.h"

#include "core/game_manager.h"
#include "core/records.h"
#include "platform/services/attribution.h"
#include "platform/scene/engine.h"
#include "platform/util/json.h"
#include "platform/util/log.h"
#include "platform/save/record.h"

namespace services {

using platform::RemoteConfig;

namespace {
std::string fetchTimeText(const RemoteConfig& config) {
    return std::to_string(static_cast<long long>(config.lastFetchTime()));
}
}  // namespace

// Both parts are needed: events are static and may be sent while no manager exists, in which case
// they are dropped.
bool FirebaseManager::ready() {
    const FirebaseManager* manager = Instance.get();
    return manager && manager->firebaseInitialized;
}

void FirebaseManager::LogEvent(const platform::AnalyticsEvent& event) {
    if (ready()) platform::Analytics::current().logEvent(event);
}

void FirebaseManager::InitAwake() {
    ui::ServiceReports::port.bind(*this);
}

// Undoes what InitAwake, InitsMessenge and InitsFirebaseRemote registered, by putting empty
// functions in place of the callbacks. The base version is called explicitly because this override
// replaces it.
void FirebaseManager::OnDestroy() {
    ui::ServiceReports::port.unbind(*this);
    if (RemoteConfig* config = RemoteConfig::current()) config->onUpdate({});
    if (platform::PushMessaging* messaging = platform::PushMessaging::current()) {
        messaging->onToken({});
        messaging->onMessage({});
    }
    Singleton::OnDestroy();
}

void FirebaseManager::OnStart() {
    // A handle is captured instead of `this`, because the answer may come after the object is
    // gone.
    const platform::Handle<FirebaseManager> self(this);
    platform::Analytics::current().checkDependencies([self](platform::DependencyStatus status) {
        FirebaseManager* manager = self.get();
        if (!manager) return;
        // Stored before the test, so a failed status can be read from the field too.
        manager->dependencyStatus = status;
        // On any other status firebaseInitialized stays false, so events go on being dropped;
        // nothing here asks a second time.
        if (status != platform::DependencyStatus::Available) {
            platform::logError(std::string("Could not resolve all analytics dependencies: ") +
                               platform::dependencyStatusName(status));
            return;
        }
        manager->InitializeFirebase();
        if (manager->listenForUpdates) manager->InitsFirebaseRemote();
    });
}

void FirebaseManager::OnTick() {
    // The stand-ins answer on the real clock: a service does not slow down with the game.
    const double dt = engine().time().realDeltaTime;
    // Either service may be absent, and then simply gets no time.
    if (RemoteConfig* config = RemoteConfig::current()) config->advance(dt);
    if (platform::PushMessaging* messaging = platform::PushMessaging::current()) messaging->advance(dt);
}

void FirebaseManager::InitializeFirebase() {
    platform::Analytics& analytics = platform::Analytics::current();
    analytics.setCollectionEnabled(true);
    analytics.setUserProperty("sign_up_method", "Google");
    analytics.setSessionTimeout(30 * 60);
    // Must come before AnalyticsLogin: its events pass through the ready() gate and would be
    // dropped while this is false.
    firebaseInitialized = true;
    AnalyticsLogin();
    InitsMessenge();
    InitRemoteConfig();
}

void FirebaseManager::AnalyticsLogin() {
    LogEvent("login");
    LogEvent("fbs_login");
}

void FirebaseManager::InitsMessenge() {
    platform::PushMessaging* messaging = platform::PushMessaging::current();
    // Without push messaging no callback is registered, and the rest of the start-up goes on.
    if (!messaging) return;
    const platform::Handle<FirebaseManager> self(this);
    messaging->onToken([self](const std::string& token) {
        if (FirebaseManager* manager = self.get()) manager->OnTokenReceived(token);
    });
    messaging->onMessage([self](const platform::PushMessage& message) {
        if (FirebaseManager* manager = self.get()) manager->OnMessageReceived(message);
    });
}

void FirebaseManager::InitRemoteConfig() {
    RemoteConfig* config = RemoteConfig::current();
    if (!config) return;
    // Always from the server; nothing retries a failure, and nothing is read here.
    config->fetch(0, [](bool completed) {
        // Looked up again because the service may be gone by the time the fetch answers. A
        // completed fetch may still have failed, so its status is tested as well. No manager
        // handle is needed, as no member is used.
        RemoteConfig* config = RemoteConfig::current();
        if (!completed || !config || config->lastFetchStatus() != platform::FetchStatus::Success) return;
        // Fetched values take effect only once activated; the empty callback means nobody waits
        // for the result.
        config->activate({});
    });
}

void FirebaseManager::InitsFirebaseRemote() {
    RemoteConfig* config = RemoteConfig::current();
    if (!config) return;
    const platform::Handle<FirebaseManager> self(this);
    config->onUpdate([self](const std::string& error) {
        if (FirebaseManager* manager = self.get()) manager->ConfigUpdateListenerEventHandler(error);
    });
    // remoteInitialized tells that the defaults are in place, not that server values have arrived.
    // The fetch below is started without waiting for it.
    config->setDefaults({{_keyRemoteConfigs, "default local string"}}, [self] {
        if (FirebaseManager* manager = self.get()) manager->remoteInitialized = true;
    });
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    RemoteConfig* config = RemoteConfig::current();
    if (!config) return;
    const platform::Handle<FirebaseManager> self(this);
    config->fetch(0, [self](bool completed) {
        if (FirebaseManager* manager = self.get()) manager->FetchComplete(completed);
    });
}

void FirebaseManager::FetchComplete(bool completed) {
    RemoteConfig* config = RemoteConfig::current();
    // After a failed fetch nothing is activated and LoadDataRemoteConfig is not reached, so the
    // game manager keeps the settings it has.
    if (!completed || !config || config->lastFetchStatus() != platform::FetchStatus::Success) return;
    config->activate([](bool) {
        if (RemoteConfig* c = RemoteConfig::current())
            platform::logInfo("Remote data loaded and ready for use. Last fetch time " + fetchTimeText(*c) + ".");
    });
    // Read now, before the activation answers: these are the values active until it does.
    LogFetchedData();
    const std::string configs = GetStringValue(kRemoteConfigsKey, "");
    GetStringValue(kLevelConfigsKey, "");
    GetStringValue(kUpdateConfigsKey, "");
    // When the key has no value, `configs` is empty and is still handed over.
    if (core::GameManager* gm = core::GameManager::Instance.get()) gm->LoadDataRemoteConfig(configs);
}

void FirebaseManager::ConfigUpdateListenerEventHandler(const std::string& error) {
    // An empty error means that an update has arrived; with an error the values already active
    // stay in use.
    if (!error.empty()) return;
    if (RemoteConfig* config = RemoteConfig::current())
        config->activate([](bool) {
            if (RemoteConfig* c = RemoteConfig::current())
                platform::logInfo("Remote data loaded and ready (last fetch time " + fetchTimeText(*c) + ").");
        });
}

void FirebaseManager::LogFetchedData() const {
    const RemoteConfig* config = RemoteConfig::current();
    if (!config) return;
    // Sizes, not values: the configuration may carry keys that must not reach a log.
    std::string text;
    // A key without a value counts as empty text. A key "a" holding "on" is written as "Key:a
    // Value:2 characters".
    for (const std::string& key : config->keys())
        text += "Key:" + key + " Value:" + std::to_string(config->value(key).value_or("").size()) + " characters\n";
    platform::logDebug(text);
}

// A missing service and a missing value give the same answer, so the getters need only one
// fallback.
std::optional<std::string> FirebaseManager::activeValue(const std::string& pKey) {
    const RemoteConfig* config = RemoteConfig::current();
    return config ? config->value(pKey) : std::nullopt;
}

// The default replaces a missing value only; an active value that is empty comes back as empty
// text.
std::string FirebaseManager::GetStringValue(const std::string& pKey, const std::string& pDefault) const {
    return activeValue(pKey).value_or(pDefault);
}

double FirebaseManager::GetNumberValue(const std::string& pKey, double pDefault) const {
    const std::optional<std::string> text = activeValue(pKey);
    const std::optional<double> value = text ? platform::remoteNumber(*text) : std::nullopt;
    // A missing value gives the default silently, while text that cannot be read as a number gives
    // it with a warning, so a mistake in the configuration can be told from an unset key.
    if (text && !value)
        platform::logWarning("remote config: " + pKey + " is not a number; " + std::to_string(pDefault) + " kept");
    return value.value_or(pDefault);
}

bool FirebaseManager::GetBoolValue(const std::string& pKey, bool pDefault) const {
    const std::optional<std::string> text = activeValue(pKey);
    const std::optional<bool> value = text ? platform::remoteBool(*text) : std::nullopt;
    // `!value` asks whether the text could be read, not whether it says false: a configured false
    // is returned as it is, with no warning.
    if (text && !value)
        platform::logWarning("remote config: " + pKey + " is not true or false; " +
                             (pDefault ? "true" : "false") + " kept");
    return value.value_or(pDefault);
}

bool FirebaseManager::IsTestDevice(const std::string& deviceId) {
    const std::string text = GetStringValue(kDevicesKey, "");
    // Tested ahead of the parsing, so that an unset key does not cause the warning below.
    if (text.empty()) return false;
    std::string error;
    const std::optional<platform::Json> json = platform::parseJson(text, error);
    // Valid JSON of another kind is refused too: a bare list such as ["a"] does not count, because
    // the ids are expected inside an object.
    if (!json || !json->is_object()) {
        platform::logWarning("remote config: " + std::string(kDevicesKey) + " is not a JSON object; no test devices");
        return false;
    }
    core::DevicesCollection devices;
    platform::fromJson(devices, *json, std::string("remote config ") + kDevicesKey);
    for (const std::string& id : devices.device_ids)
        if (id == deviceId) return true;
    return false;
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
    // Goes straight to the attribution service, without the ready() gate.
    platform::Attribution::current().setPushToken(token);
    LogEvent_delete_app();
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message) {
    // A message is only noted by its id and sender; it changes nothing in the game.
    platform::logDebug("push message " + message.messageId + " from " + message.from);
}

// Runs whether or not ready() holds, and leaves firebaseInitialized alone, so later events are
// still sent.
void FirebaseManager::ResetAnalyticsData() {
    platform::logDebug("Reset analytics data.");
    platform::Analytics::current().resetAnalyticsData();
}

}  // namespace services
