#include "services/bridge.h"

#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/cloth_slot.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "services/firebase_manager.h"

namespace services {

namespace {
void logLoadLevel(int lv) {
    const std::string level = std::to_string(lv);
    FirebaseManager::LogEvent({"a_level_start", {{"id_level", level}}});
    platform::Attribution::current().sendEvent({"level_start", {{"chapter_event", level}}});
}
}  // namespace

void Bridge::InitAwake() {
    ui::AdRequests::port.bind(*this);
    dressing::UnlockReports::port.bind(*this);
}

void Bridge::OnStart() {
    ResetInterTimer();
    ResetRewardTimer();
}

void Bridge::OnTick() {
    if (core::GameManager* gm = core::GameManager::Instance.get()) {
        const float dt = engine().time().deltaTime;
        gm->lastInterAdsTime += dt;
        gm->lastRewardedAdsTime += dt;
    }
}

void Bridge::ShowInterstitial(std::function<void()> onInterstitialClose) {
    core::GameManager* gm = core::GameManager::Instance.get();
    AdsAppLovinController* ads = AdsAppLovinController::Instance.get();
    if (gm && ads && core::Module::currentLevel() > 1 &&
        double(gm->lastInterAdsTime) > double(gm->m_DataConfigRemote.ads_delay_inter) &&
        double(gm->lastRewardedAdsTime) > double(gm->m_DataConfigRemote.ads_delay_inter_vs_reward)) {
        ads->ShowInterstitialAd(std::move(onInterstitialClose));
        return;
    }
    if (onInterstitialClose) onInterstitialClose();
}

void Bridge::ShowInterstitialAtPosition(core::InterstitialPosition, std::function<void()> onInterstitialClose) {
    ShowInterstitial(std::move(onInterstitialClose));
}

void Bridge::ShowRewardedAd(std::function<void()> callback, const std::string& source) {
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get())
        ads->ShowRewardedAd(std::move(callback), source);
    else
        platform::logInfo("Rewarded ad is not ready yet. (" + source + ")");
}

void Bridge::ShowBanner() {
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get()) ads->ShowBanner();
}

void Bridge::HideBanner() {
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get()) ads->HideBanner();
}

void Bridge::ResetInterTimer() {
    if (core::GameManager* gm = core::GameManager::Instance.get()) gm->lastInterAdsTime = 0;
}

void Bridge::ResetRewardTimer() {
    if (core::GameManager* gm = core::GameManager::Instance.get()) gm->lastRewardedAdsTime = 0;
}

void Bridge::SendEventLoadLevel(int lv) {
    logLoadLevel(lv);
}

void Bridge::SendEventCompleteLevel(int lv) {
    const std::string level = std::to_string(lv);
    FirebaseManager::LogEvent({"a_level_complete", {{"id_level", level}}});
    platform::Attribution::current().sendEvent({"level_complete", {{"chapter_event", level}}});
}

void Bridge::SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) {
    FirebaseManager::LogEvent(
        {"a_unlock_cloth", {{isReward ? "unlock_reward" : "unlock_coin", _cloth.clothData.clothName}}});
}

void sendEventLoadLevel(int lv) {
    if (Bridge* b = Bridge::Instance.get())
        b->SendEventLoadLevel(lv);
    else
        logLoadLevel(lv);
}

}  // namespace services
