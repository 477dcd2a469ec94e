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

// The rewarded-ad request and the app-open gate. There is no ad SDK yet, so no ad is ever ready:
// a rewarded request is dropped with "Rewarded ad is not ready yet." in the log and its callback
// never runs; the app-open gate runs its continuation at once.
class AdsAppLovinController
    : public platform::ComponentOf<AdsAppLovinController, core::Singleton<AdsAppLovinController>> {
public:
    void ShowRewardedAd(std::function<void()> callback, const std::string& source);
    // Shows an app-open ad when one is loaded and allowed, and runs `onOpenAdsClose` one frame after
    // it closes; with none shown (none loaded, ads removed, ads turned off in the developer panel,
    // or the ad failing to show) it runs `onOpenAdsClose` at once. The boot waits on it, so it
    // runs in every case.
    void ShowAdOpenIfReady(std::function<void()> onOpenAdsClose);
    const char* typeName() const override { return "AdsAppLovinController"; }
};

}  // namespace services
