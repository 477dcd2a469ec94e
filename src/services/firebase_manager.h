// The analytics service's wrapper, which also brings up its remote configuration and push
// messaging. Its event operations send only once the service said it can run here: an event
// before that is dropped, as the service itself would. Long-lived: it sits in the boot scene's
// keeper and follows into the play scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/purchases.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"
#include "services/ad_life_reports.h"
#include "ui/ui_ports.h"

namespace services {

class FirebaseManager : public platform::ComponentOf<FirebaseManager, core::Singleton<FirebaseManager>>,
                        public AdLifeReports<FirebaseManager>,
                        public ui::ServiceReports {
public:
    static constexpr const char* _keyRemoteConfigs = "qor006_configs";
    static constexpr const char* kRemoteConfigsKey = "qor009_configs";
    static constexpr const char* kLevelConfigsKey = "qor02_configs_level";
    static constexpr const char* kUpdateConfigsKey = "qor02_configs_update_game";
    static constexpr const char* kDevicesKey = "devices_collection";

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;
    bool remoteInitialized = false;
    // Set in the scene: also listen for real-time configuration updates and read the fetched
    // values (nothing in the game's own code starts that path).
    bool listenForUpdates = false;

    // The gate of every wrapper event; true once the service is ready.
    static bool ready();
    // Sends `event` when ready(); otherwise drops it.
    static void LogEvent(const platform::AnalyticsEvent& event);
    static void LogEvent(const std::string& name) { LogEvent(platform::AnalyticsEvent{name, {}}); }

    void InitializeFirebase();
    void AnalyticsLogin();
    void InitsMessenge();
    void InitRemoteConfig();
    void InitsFirebaseRemote();
    void FetchDataAsync();
    void FetchComplete(bool completed);
    void ConfigUpdateListenerEventHandler(const std::string& error);
    void LogFetchedData() const;
    double GetNumberValue(const std::string& pKey, double pDefault) const;
    std::string GetStringValue(const std::string& pKey, const std::string& pDefault) const;
    bool GetBoolValue(const std::string& pKey, bool pDefault) const;
    // Whether `deviceId` is listed exactly (case counts) in the configuration's test devices.
    bool IsTestDevice(const std::string& deviceId) override;
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);
    void ResetAnalyticsData();

    void LogEvent_ClickSetting() override { LogEvent("click_setting"); }
    static void LogEvent_ClickRemoveAds() { LogEvent("click_removeAds"); }
    static void LogEvent_delete_app() { LogEvent("delete_app"); }

    // Named events (firebase_events.cpp); each sends only once ready(), like LogEvent: an ad's life
    // (AdLifeReports), a failed interstitial show also written to the debug log, and the game's own.
    static void LogEvent_ads_inter_show_failed();
    static void LogEvent_LevelStart(int level);
    static void LogEvent_LevelComplete(int level);
    static void LogEvent_UnlockCloth(const std::string& clothName, bool isReward);
    // An ad's earnings: the service's own impression event (7 parameters) and ours with the
    // revenue twice (8).
    static void Event_af_ad_impression(const platform::AdInfo& info);
    static void Event_af_ad_impression_ds(const platform::AdInfo& info);
    // "firebase_purchase_<section>_<pack>" with the product, its price and what it earns us.
    static void LogEvent_firebase_purchase(const platform::StoreProduct& product, const std::string& section,
                                           const std::string& pack_name);
    // Offered for buttons and flows the game may bind; nothing calls them today.
    static void LogEvent_click_game_update() { LogEvent("click_game_update"); }
    static void LogEvent_click_cancel_game_update() { LogEvent("click_cancel_game_update"); }
    static void LogEvent_LoadingSceneComplete() { LogEvent("a_loading_scene_complete"); }
    static void LogEvent_NextChappter() { LogEvent("next_chapter"); }
    static void LogEvent_RemoveAdsSuccess() { LogEvent("removeads_success"); }
    static void LogEvent_RateApp(int star);
    static void LogEvent_Startfirstsession() { LogEvent("a_start_first_session"); }
    static void LogEvent_ads_native_request() { LogEvent("ads_native_request"); }
    static void LogEvent_ads_native_impression() { LogEvent("ads_native_request_impression"); }

    void InitAwake() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;
    const char* typeName() const override { return "FirebaseManager"; }

private:
    friend struct AdLifeReports<FirebaseManager>;
    // An ad event, its one text value cut to the service's length.
    static void sendAdEvent(const std::string& name, const char* key = nullptr, const std::string& value = {});
    // The key's active value; nothing when the service or the value is missing.
    static std::optional<std::string> activeValue(const std::string& pKey);
};

}  // namespace services
