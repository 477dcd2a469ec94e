// The analytics wrapper's named events. Each goes through LogEvent, so none is sent before the
// service is ready.
#include "platform/util/log.h"
#include "services/firebase_manager.h"
#include "services/revenue_text.h"

namespace services {

namespace {
std::vector<platform::AnalyticsParam> impressionParams(const platform::AdInfo& info) {
    return {{"ad_platform", std::string("AppLovin")}, {"adFormat", info.format},
            {"networkName", info.network},            {"networkPlacement", info.placement},
            {"value", info.revenue},                  {"revenuePrecision", info.revenuePrecision},
            {"currency", std::string("USD")}};
}
void adEvent(const std::string& name, const char* key = nullptr, const std::string& value = {}) {
    if (!key) return FirebaseManager::LogEvent(name);
    FirebaseManager::LogEvent({name, {{key, value.substr(0, platform::kMaxParamTextLength)}}});
}
}  // namespace

void FirebaseManager::LogEvent_ads_open_request() { adEvent("ads_open_request"); }
void FirebaseManager::LogEvent_ads_open_request_complete() { adEvent("ads_open_request_complete"); }
void FirebaseManager::LogEvent_ads_open_failed(const std::string& errorInfo) { adEvent("ads_open_failed", "error_info", errorInfo); }
void FirebaseManager::LogEvent_ads_open_complete(const platform::AdInfo& info) { adEvent("ads_open_complete", "network", info.network); }
void FirebaseManager::LogEvent_ads_open_show() { adEvent("ads_open_show"); }
void FirebaseManager::LogEvent_ads_banner_request() { adEvent("ads_banner_request"); }
void FirebaseManager::LogEvent_ads_banner_click() { adEvent("ads_banner_click"); }
void FirebaseManager::LogEvent_ads_inter_request() { adEvent("ads_inter_request"); }
void FirebaseManager::LogEvent_ads_inter_request_complete() { adEvent("ads_inter_request_complete"); }
void FirebaseManager::LogEvent_ads_inter_failed(const std::string& errorInfo) { adEvent("ads_inter_failed", "error_info", errorInfo); }
void FirebaseManager::LogEvent_ads_inter_show() { adEvent("ads_inter_show"); }
void FirebaseManager::LogEvent_ads_inter_impression() { adEvent("ads_inter_click_impression"); }
void FirebaseManager::LogEvent_ads_inter_complete(const platform::AdInfo& info) { adEvent("ads_inter_complete", "network", info.network); }
void FirebaseManager::LogEvent_ads_inter_show_failed() {
    platform::logInfo("ads_inter_show_failed");
    adEvent("ads_inter_show_failed");
}
void FirebaseManager::LogEvent_ads_reward_request() { adEvent("ads_reward_request"); }
void FirebaseManager::LogEvent_ads_reward_request_complete() { adEvent("ads_reward_request_complete"); }
void FirebaseManager::LogEvent_ads_reward_failed() { adEvent("ads_reward_failed"); }
void FirebaseManager::LogEvent_ads_reward_show() { adEvent("ads_reward_show"); }
void FirebaseManager::LogEvent_ads_reward_complete(const platform::AdInfo& info) { adEvent("ads_reward_complete", "network", info.network); }

void FirebaseManager::LogEvent_LevelStart(int level) {
    LogEvent({"a_level_start", {{"id_level", std::to_string(level)}}});
}

void FirebaseManager::LogEvent_LevelComplete(int level) {
    LogEvent({"a_level_complete", {{"id_level", std::to_string(level)}}});
}

void FirebaseManager::LogEvent_UnlockCloth(const std::string& clothName, bool isReward) {
    LogEvent({"a_unlock_cloth", {{isReward ? "unlock_reward" : "unlock_coin", clothName}}});
}

void FirebaseManager::Event_af_ad_impression(const platform::AdInfo& info) {
    LogEvent({"ad_impression", impressionParams(info)});
}

void FirebaseManager::Event_af_ad_impression_ds(const platform::AdInfo& info) {
    std::vector<platform::AnalyticsParam> params = impressionParams(info);
    params.insert(params.begin() + 5, {"ds_ads_value", info.revenue});
    LogEvent({"fbs_ad_impression", params});
}

void FirebaseManager::LogEvent_firebase_purchase(const platform::StoreProduct& product, const std::string& section,
                                                 const std::string& pack_name) {
    const std::string name = "firebase_purchase_" + section + "_" + pack_name;
    platform::logInfo(name);
    LogEvent({name,
              {{"fbs_product", product.title},
               {"fbs_product_id", product.id},
               {"fbs_price", product.priceText},
               {"fbs_revenue", purchaseRevenueText(product.price)},
               {"fbs_currency", std::string("USD")},
               {"section", section},
               {"pack_name", pack_name}}});
}

void FirebaseManager::LogEvent_RateApp(int star) {
    LogEvent({"rate_app", {{"star", std::to_string(star)}}});
}

}  // namespace services
