#include "services/bridge.h"

#include "dressing/cloth_slot.h"
#include "platform/analytics.h"
#include "platform/log.h"

namespace services {

namespace {
void logLoadLevel(int lv) {
    platform::Analytics::current().logEvent({"a_level_start", {{"id_level", std::to_string(lv)}}});
}
void logUnlockCloth(const dressing::ClothSlot& cloth, bool isReward) {
    platform::Analytics::current().logEvent(
        {"a_unlock_cloth", {{isReward ? "unlock_reward" : "unlock_coin", cloth.clothData.clothName}}});
}
void dropRewardedRequest(const std::string& source) {
    platform::logInfo("Rewarded ad is not ready yet. (" + source + ")");
}
}  // namespace

void Bridge::ShowInterstitialAtPosition(core::InterstitialPosition,
                                        std::function<void()> onInterstitialClose) {
    if (onInterstitialClose) onInterstitialClose();
}

void Bridge::SendEventLoadLevel(int lv) {
    logLoadLevel(lv);
}

void Bridge::SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) {
    logUnlockCloth(_cloth, isReward);
}

void showInterstitialAtPosition(core::InterstitialPosition position, std::function<void()> onClose) {
    if (Bridge* b = Bridge::Instance.get())
        b->ShowInterstitialAtPosition(position, std::move(onClose));
    else if (onClose)
        onClose();
}

void sendEventLoadLevel(int lv) {
    if (Bridge* b = Bridge::Instance.get())
        b->SendEventLoadLevel(lv);
    else
        logLoadLevel(lv);
}

void sendEventUnlockCloth(const dressing::ClothSlot& cloth, bool isReward) {
    if (Bridge* b = Bridge::Instance.get())
        b->SendEventUnlockCloth(cloth, isReward);
    else
        logUnlockCloth(cloth, isReward);
}

void AdsAppLovinController::ShowRewardedAd(std::function<void()>, const std::string& source) {
    dropRewardedRequest(source);
}

void showRewardedAd(std::function<void()> callback, const std::string& source) {
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get())
        ads->ShowRewardedAd(std::move(callback), source);
    else
        dropRewardedRequest(source);
}

}  // namespace services
