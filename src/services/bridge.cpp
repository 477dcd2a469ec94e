#include "services/bridge.h"

#include "dressing/cloth_slot.h"
#include "platform/analytics.h"
#include "platform/log.h"

namespace services {

namespace {
void logLoadLevel(int lv) {
    platform::Analytics::current().logEvent({"a_level_start", {{"id_level", std::to_string(lv)}}});
}
void dropRewardedRequest(const std::string& source) {
    platform::logInfo("Rewarded ad is not ready yet. (" + source + ")");
}
}  // namespace

void Bridge::InitAwake() {
    ui::AdRequests::port.bind(*this);
    dressing::UnlockReports::port.bind(*this);
}

void Bridge::ShowInterstitialAtPosition(core::InterstitialPosition,
                                        std::function<void()> onInterstitialClose) {
    if (onInterstitialClose) onInterstitialClose();
}

void Bridge::ShowRewardedAd(std::function<void()> callback, const std::string& source) {
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get())
        ads->ShowRewardedAd(std::move(callback), source);
    else
        dropRewardedRequest(source);
}

void Bridge::SendEventLoadLevel(int lv) {
    logLoadLevel(lv);
}

void Bridge::SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) {
    platform::Analytics::current().logEvent(
        {"a_unlock_cloth", {{isReward ? "unlock_reward" : "unlock_coin", _cloth.clothData.clothName}}});
}

void sendEventLoadLevel(int lv) {
    if (Bridge* b = Bridge::Instance.get())
        b->SendEventLoadLevel(lv);
    else
        logLoadLevel(lv);
}

void AdsAppLovinController::ShowRewardedAd(std::function<void()>, const std::string& source) {
    dropRewardedRequest(source);
}

void AdsAppLovinController::ShowAdOpenIfReady(std::function<void()> onOpenAdsClose) {
    // No app-open ad is ever loaded yet.
    if (onOpenAdsClose) onOpenAdsClose();
}

}  // namespace services
