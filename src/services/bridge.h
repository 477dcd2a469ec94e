// The one place game code asks for advertising and reports level moments. There is no ad SDK yet:
// no interstitial is ever shown and the continuation runs at once. The facade offers itself to the
// layers below through their ports (the interface's ad requests, the dressing's unlock reports).
#pragma once

#include <functional>
#include <string>

#include "core/enums.h"
#include "core/singleton.h"
#include "dressing/dressing_ports.h"
#include "ui/ui_ports.h"

namespace dressing {
class ClothSlot;
}

namespace services {

class Bridge : public platform::ComponentOf<Bridge, core::Singleton<Bridge>>,
               public ui::AdRequests,
               public dressing::UnlockReports {
public:
    void ShowInterstitialAtPosition(core::InterstitialPosition showAtPosition,
                                    std::function<void()> onInterstitialClose) override;
    // Through the ad controller, when the scene has one.
    void ShowRewardedAd(std::function<void()> callback, const std::string& source) override;
    void SendEventLoadLevel(int lv);
    void SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) override;

    void InitAwake() override;
    const char* typeName() const override { return "Bridge"; }
};

// Through the facade when the scene has one; without it level events go straight to the analytics
// service.
void sendEventLoadLevel(int lv);

// The rewarded-ad request. There is no ad SDK yet, so no ad is ever ready: the request is dropped
// with "Rewarded ad is not ready yet." in the log and the callback never runs.
class AdsAppLovinController
    : public platform::ComponentOf<AdsAppLovinController, core::Singleton<AdsAppLovinController>> {
public:
    void ShowRewardedAd(std::function<void()> callback, const std::string& source);
    const char* typeName() const override { return "AdsAppLovinController"; }
};

}  // namespace services
