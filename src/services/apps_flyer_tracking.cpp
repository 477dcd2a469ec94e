/*
 * Turns game and ad moments into events for the attribution service. Each event operation ends in
 * the local send, which takes a name and a list of text pairs, so levels and amounts become text
 * first. An ad impression also leaves a revenue record, and a purchase is reported to the
 * analytics side as well. The event operations are static and need no instance; OnStart hands the
 * service its key.
 */
#include "services/apps_flyer_tracking.h"

#include "platform/services/attribution.h"
#include "services/firebase_manager.h"
#include "services/revenue_text.h"

namespace services {

namespace {
void send(const std::string& name, std::vector<std::pair<std::string, std::string>> values = {}) {
    platform::Attribution::current().sendEvent({name, std::move(values)});
}
}  // namespace

// The null test comes first because a std::string cannot be built from a null pointer. Without a
// key, `value` is ignored and the event carries an empty list.
void AppsFlyerTracking::sendAdEvent(const std::string& name, const char* key, const std::string& value) {
    if (!key) return send(name);
    send(name, {{key, value}});
}

// devKey is read here and not again in this class, so it has to be set before the component
// starts.
void AppsFlyerTracking::OnStart() {
    platform::Attribution::current().start(devKey, kAppId, true);
}

void AppsFlyerTracking::Event_af_ad_impression(const platform::AdInfo& info) {
    // One list serves both calls, so the record and the event carry the same values. The record
    // also takes the amount as a number, while the list holds it as text.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"ad_current_code", info.network}, {"af_currency", "USD"}, {"value", revenueText(info.revenue)}};
    platform::Attribution::current().logAdRevenue({"applovin", "applovin_max", info.revenue, "USD", values});
    send("af_ad_impression", values);
}

void AppsFlyerTracking::LogEvent_LevelStart(int lv) { send("level_start", {{"chapter_event", std::to_string(lv)}}); }
void AppsFlyerTracking::LogEvent_LevelComplete(int lv) {
    send("level_complete", {{"chapter_event", std::to_string(lv)}});
}

void AppsFlyerTracking::Event_af_purchase(const platform::StoreProduct& product, const std::string& section,
                                          const std::string& pack_name) {
    // This report is dropped while the analytics service is not ready; the two sends below have no
    // such gate.
    FirebaseManager::LogEvent_firebase_purchase(product, section, pack_name);
    const std::vector<std::pair<std::string, std::string>> values = {
        {"af_revenue", purchaseRevenueText(product.price)}, {"af_content_id", product.id},
        {"af_currency", product.currency}};
    send("af_purchase", values);
    // Section "shop" and pack "starter" give "af_purchase_shop_starter". Both events carry the
    // same revenue, so a total over the two names counts each purchase twice.
    send("af_purchase_" + section + "_" + pack_name, values);
}

void AppsFlyerTracking::LogEvent_LevelFail(int lv) { send("level_fail", {{"chapter_event", std::to_string(lv)}}); }
// The key here is "level", where the other level events use "chapter_event".
void AppsFlyerTracking::LogEvent_reward_hint(int lv) { send("reward_hint", {{"level", std::to_string(lv)}}); }
void AppsFlyerTracking::LogEvent_reward_skip(int lv) { send("reward_skip", {{"chapter_event", std::to_string(lv)}}); }
void AppsFlyerTracking::LogEvent_LoadingSceneComplete() { send("loading_scene_complete"); }
void AppsFlyerTracking::LogEvent_ClickSetting() { send("click_setting"); }
void AppsFlyerTracking::LogEvent_ClickReplay(int lv) { send("click_replay", {{"chapter_event", std::to_string(lv)}}); }
void AppsFlyerTracking::LogEvent_IntroGame() { send("finished_intro_game"); }
void AppsFlyerTracking::LogEvent_ClickRemoveAds() { send("click_remove_ads"); }
void AppsFlyerTracking::LogEvent_RemoveAdsSuccess() { send("remove_ads_success"); }
void AppsFlyerTracking::LogEvent_Startfirstsession() { send("start_first_session"); }

}  // namespace services
