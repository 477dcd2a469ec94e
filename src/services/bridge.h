// The one place game code asks for advertising and reports level moments. It keeps no ad state:
// the pacing clocks live in the game manager, the thresholds in the remote configuration, the ads
// in the ad controller. The facade offers itself to the layers below through their ports (the
// interface's ad requests, the dressing's unlock reports).
#pragma once

#include <functional>
#include <string>

#include "core/enums.h"
#include "core/singleton.h"
#include "dressing/dressing_ports.h"
#include "services/ads_controller.h"
#include "ui/ui_ports.h"

namespace dressing {
class ClothSlot;
}

namespace services {

// The social and store-listing addresses: settings of the build, all empty in the shipped one.
struct LinkAddresses {
    std::string instagram, facebook, youtube, moreGames;
};

class Bridge : public platform::ComponentOf<Bridge, core::Singleton<Bridge>>,
               public ui::AdRequests,
               public dressing::UnlockReports {
public:
    // Past level 1, and once both clocks are past their thresholds, through the ad controller;
    // otherwise `onInterstitialClose` runs at once. It runs exactly once either way.
    void ShowInterstitial(std::function<void()> onInterstitialClose);
    // The same rule wherever it is asked.
    void ShowInterstitialAtPosition(core::InterstitialPosition showAtPosition,
                                    std::function<void()> onInterstitialClose) override;
    // Through the ad controller, when the scene has one.
    void ShowRewardedAd(std::function<void()> callback, const std::string& source) override;
    void ShowBanner() override;
    void HideBanner();
    // The ad controller calls it as an interstitial closes, so interstitials come at least
    // ads_delay_inter seconds apart.
    void ResetInterTimer();
    void ResetRewardTimer();
    // The links, for buttons bound in scenes: each opens its address with the device, only as
    // http or https; an empty or refused address opens nothing. False when nothing opened.
    static inline LinkAddresses links;
    bool OpenRate();  // the store page, the remote configuration's gameURL
    bool OpenInstagram();
    bool Facebook();
    bool Youtube();
    bool MoreGame();
    void SendEventLoadLevel(int lv);
    void SendEventCompleteLevel(int lv) override;
    void SendEventUnlockCloth(const dressing::ClothSlot& _cloth, bool isReward) override;

    void InitAwake() override;
    void OnStart() override;
    void OnTick() override;
    const char* typeName() const override { return "Bridge"; }
};

// Through the facade when the scene has one; without it level events go straight to the services.
void sendEventLoadLevel(int lv);

}  // namespace services
