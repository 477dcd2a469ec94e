// The attribution service's wrapper: starts it with the build's developer key. Its events are
// sent as they happen, with no readiness gate (the ad controller and the facade send them).
#pragma once

#include <string>

#include "platform/services/ad_mediation.h"
#include "platform/services/purchases.h"

#include "core/singleton.h"
#include "services/ad_life_reports.h"

namespace services {

class AppsFlyerTracking : public platform::ComponentOf<AppsFlyerTracking, core::Singleton<AppsFlyerTracking>>,
                          public AdLifeReports<AppsFlyerTracking> {
public:
    static constexpr const char* kAppId = "app_id";
    // A build setting (22 letters and digits), read at start; never logged.
    static inline std::string devKey;

    // Its events, each with a fresh map of text values, sent at once: an ad's life (AdLifeReports),
    // and these.
    static void Event_af_ad_impression(const platform::AdInfo& info);  // with its revenue record
    static void LogEvent_LevelStart(int lv);
    static void LogEvent_LevelComplete(int lv);
    // The analytics side first, then "af_purchase" and "af_purchase_<section>_<pack>".
    static void Event_af_purchase(const platform::StoreProduct& product, const std::string& section,
                                  const std::string& pack_name);
    // Offered for flows the game may bind; nothing calls them today.
    static void LogEvent_LevelFail(int lv);
    static void LogEvent_reward_hint(int lv);
    static void LogEvent_reward_skip(int lv);
    static void LogEvent_LoadingSceneComplete();
    static void LogEvent_ClickSetting();
    static void LogEvent_ClickReplay(int lv);
    static void LogEvent_IntroGame();
    static void LogEvent_ClickRemoveAds();
    static void LogEvent_RemoveAdsSuccess();
    static void LogEvent_Startfirstsession();

    void OnStart() override;
    const char* typeName() const override { return "AppsFlyerTracking"; }

private:
    friend struct AdLifeReports<AppsFlyerTracking>;
    static void sendAdEvent(const std::string& name, const char* key = nullptr, const std::string& value = {});
};

}  // namespace services
