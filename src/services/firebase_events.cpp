// The analytics wrapper's named events. Each goes through LogEvent, so none is sent before the
// service is ready.
#include "platform/util/log.h"
#include "services/firebase_manager.h"
#include "services/revenue_text.h"

namespace services {

namespace {
// The order matters: Event_af_ad_impression_ds inserts by position and counts on "value" being
// fifth. The fixed texts are wrapped in std::string so that a parameter receives a string, not a
// character pointer.
std::vector<platform::AnalyticsParam> impressionParams(const platform::AdInfo& info) {
    return {{"ad_platform", std::string("AppLovin")}, {"adFormat", info.format},
            {"networkName", info.network},            {"networkPlacement", info.placement},
            {"value", info.revenue},                  {"revenuePrecision", info.revenuePrecision},
            {"currency", std::string("USD")}};
}
}  // namespace

void FirebaseManager::sendAdEvent(const std::string& name, const char* key, const std::string& value) {
    if (!key) return LogEvent(name);
    // A value shorter than the limit, or an empty one, passes whole: substr from 0 is valid for
    // any length.
    LogEvent({name, {{key, value.substr(0, platform::kMaxParamTextLength)}}});
}

void FirebaseManager::LogEvent_ads_inter_show_failed() {
    // Logged ahead of the ready() gate, so the failure shows in the log even when the event is
    // dropped.
    platform::logInfo("ads_inter_show_failed");
    // The qualified name reaches the inherited version that this one hides; without it the
    // function would call itself forever.
    AdLifeReports::LogEvent_ads_inter_show_failed();
}

void FirebaseManager::LogEvent_LevelStart(int level) {
    LogEvent({"a_level_start", {{"id_level", std::to_string(level)}}});
}

void FirebaseManager::LogEvent_LevelComplete(int level) {
    LogEvent({"a_level_complete", {{"id_level", std::to_string(level)}}});
}

void FirebaseManager::LogEvent_UnlockCloth(const std::string& clothName, bool isReward) {
    // The way of unlocking is told by the key and the cloth by the value: a rewarded "hat" gives
    // unlock_reward = "hat", a bought one unlock_coin = "hat".
    LogEvent({"a_unlock_cloth", {{isReward ? "unlock_reward" : "unlock_coin", clothName}}});
}

void FirebaseManager::Event_af_ad_impression(const platform::AdInfo& info) {
    LogEvent({"ad_impression", impressionParams(info)});
}

void FirebaseManager::Event_af_ad_impression_ds(const platform::AdInfo& info) {
    std::vector<platform::AnalyticsParam> params = impressionParams(info);
    // "value" sits at index 4, so this entry lands at index 5, right after it, and moves
    // "revenuePrecision" to 6. A change to the order in impressionParams must be matched here, and
    // with fewer than five entries the position would be invalid.
    params.insert(params.begin() + 5, {"ds_ads_value", info.revenue});
    LogEvent({"fbs_ad_impression", params});
}

void FirebaseManager::LogEvent_firebase_purchase(const platform::StoreProduct& product, const std::string& section,
                                                 const std::string& pack_name) {
    // Section "shop" and pack "starter" give "firebase_purchase_shop_starter"; both parts are also
    // sent as parameters.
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
