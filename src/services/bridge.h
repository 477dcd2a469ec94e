// The one place game code asks for advertising and reports level moments. For now the facade
// holds only what the dressing step calls; with no ad SDK yet, no interstitial is ever shown and
// the continuation runs at once.
#pragma once

#include <functional>

#include "core/enums.h"
#include "core/singleton.h"

namespace dressing {
class ClothSlot;
}

namespace services {

class Bridge : public platform::ComponentOf<Bridge, core::Singleton<Bridge>> {
public:
    void ShowInterstitialAtPosition(core::InterstitialPosition showAtPosition,
                                    std::function<void()> onInterstitialClose);
    void SendEventLoadLevel(int lv);
    void SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward);
    const char* typeName() const override { return "Bridge"; }
};

// Through the facade when the scene has one; without it there is no ad, so the continuation runs
// at once and level events go straight to the analytics service.
void showInterstitialAtPosition(core::InterstitialPosition position, std::function<void()> onClose);
void sendEventLoadLevel(int lv);
void sendEventUnlockCloth(const dressing::ClothSlot& cloth, bool isReward);

// The rewarded-ad request. There is no ad SDK yet, so no ad is ever ready: the request is dropped
// with "Rewarded ad is not ready yet." in the log and the callback never runs.
class AdsAppLovinController
    : public platform::ComponentOf<AdsAppLovinController, core::Singleton<AdsAppLovinController>> {
public:
    void ShowRewardedAd(std::function<void()> callback, const std::string& source);
    const char* typeName() const override { return "AdsAppLovinController"; }
};

void showRewardedAd(std::function<void()> callback, const std::string& source);

}  // namespace services
