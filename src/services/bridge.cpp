/*
 * Stands between the game and its ad and tracking services. InitAwake binds it to two ports,
 * through which the layers below reach it; ad requests go on to the ad controller, level and cloth
 * events to the trackers. Each tick advances two clocks held by the game manager, and
 * ShowInterstitial weighs them against the configured delays before it lets an ad through. The
 * game manager and the ad controller are looked up at each use and checked for null, since either
 * may be absent.
 */
#include "services/bridge.h"

#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/cloth_slot.h"
#include "platform/device/device_services.h"
#include "platform/services/analytics.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "services/apps_flyer_tracking.h"
#include "services/firebase_manager.h"

namespace services {

namespace {
// Shared by the facade and the free sendEventLoadLevel, so both routes report the same pair of
// events.
void logLoadLevel(int lv) {
    FirebaseManager::LogEvent_LevelStart(lv);
    AppsFlyerTracking::LogEvent_LevelStart(lv);
}

bool openLink(const char* what, const std::string& url) {
    // An empty address is an ordinary setting, not an error: it is logged and the device is not
    // asked.
    if (url.empty()) {
        platform::logInfo(std::string("links: no address for ") + what);
        return false;
    }
    // The device refuses anything but http and https, and says why in the log.
    return platform::DeviceServices::current().openUrl(url);
}
}  // namespace

void Bridge::InitAwake() {
    ui::AdRequests::port.bind(*this);
    dressing::UnlockReports::port.bind(*this);
}

void Bridge::OnStart() {
    // Both clocks start from zero, so even the first interstitial has to wait out both delays.
    ResetInterTimer();
    ResetRewardTimer();
}

void Bridge::OnTick() {
    if (core::GameManager* gm = core::GameManager::Instance.get()) {
        // This is the game's delta, not the real one FirebaseManager uses for its services, so the
        // pacing follows game time.
        const float dt = engine().time().deltaTime;
        gm->lastInterAdsTime += dt;
        gm->lastRewardedAdsTime += dt;
    }
}

void Bridge::ShowInterstitial(std::function<void()> onInterstitialClose) {
    core::GameManager* gm = core::GameManager::Instance.get();
    AdsAppLovinController* ads = AdsAppLovinController::Instance.get();
    // The pointers are tested first because the later terms read through gm. The comparisons are
    // strict: with delays of 30 and 15, clocks at 40 and 15 still refuse the ad, since 15 is not
    // greater than 15.
    if (gm && ads && core::Module::currentLevel() > 1 &&
        double(gm->lastInterAdsTime) > double(gm->m_DataConfigRemote.ads_delay_inter) &&
        double(gm->lastRewardedAdsTime) > double(gm->m_DataConfigRemote.ads_delay_inter_vs_reward)) {
        // The callback now belongs to the controller; without the return, the line below would go
        // on to use a moved-from function.
        ads->ShowInterstitialAd(std::move(onInterstitialClose));
        return;
    }
    // Callers may pass no callback, and calling an empty std::function throws.
    if (onInterstitialClose) onInterstitialClose();
}

void Bridge::ShowInterstitialAtPosition(core::InterstitialPosition, std::function<void()> onInterstitialClose) {
    ShowInterstitial(std::move(onInterstitialClose));
}

// Without a controller the callback is dropped uncalled, unlike the one given to ShowInterstitial,
// so a caller must not wait for it.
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

// This clock is compared with ads_delay_inter_vs_reward, so a reset holds back interstitials, not
// rewarded ads.
void Bridge::ResetRewardTimer() {
    if (core::GameManager* gm = core::GameManager::Instance.get()) gm->lastRewardedAdsTime = 0;
}

bool Bridge::OpenRate() {
    const core::GameManager* gm = core::GameManager::Instance.get();
    // The built-in address serves only when there is no game manager. An empty gameURL is not
    // replaced by it, and the call then answers false.
    return openLink("the store page", gm ? gm->m_DataConfigRemote.gameURL : std::string(core::kGameUrl));
}

bool Bridge::OpenInstagram() { return openLink("Instagram", links.instagram); }
bool Bridge::Facebook() { return openLink("Facebook", links.facebook); }
bool Bridge::Youtube() { return openLink("YouTube", links.youtube); }
bool Bridge::MoreGame() { return openLink("more games", links.moreGames); }

void Bridge::SendEventLoadLevel(int lv) {
    logLoadLevel(lv);
}

void Bridge::SendEventCompleteLevel(int lv) {
    FirebaseManager::LogEvent_LevelComplete(lv);
    AppsFlyerTracking::LogEvent_LevelComplete(lv);
}

// Cloth unlocks go to the analytics side alone.
void Bridge::SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) {
    FirebaseManager::LogEvent_UnlockCloth(_cloth.clothData.clothName, isReward);
}

void sendEventLoadLevel(int lv) {
    if (Bridge* b = Bridge::Instance.get())
        b->SendEventLoadLevel(lv);
    else
        logLoadLevel(lv);
}

}  // namespace services
