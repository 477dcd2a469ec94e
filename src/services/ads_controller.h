// The game's one contact with the ad mediation service (platform::AdMediation::current()): keeps an
// app-open ad, an interstitial and a rewarded ad loaded by a readiness check in the frame tick,
// shows them on request and hands back through the callers' continuations, shows an app-open ad
// when the app comes back, reports each step of an ad's life, and owns the remove-ads switch.
// Everything it does for a service event happens one frame after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/services/ad_mediation.h"

namespace services {

// Read at start from the build's configuration; never logged.
struct AdKeys {
    std::string sdkKey;
    std::string appOpenUnit, bannerUnit, interstitialUnit, rewardedUnit;
    std::string attributionKey;  // the attribution service's developer key, kept with them
};

class AdsAppLovinController
    : public platform::ComponentOf<AdsAppLovinController, core::Singleton<AdsAppLovinController>> {
public:
    static constexpr const char* IS_ADS_REMOVED = "is_ads_removed";
    // A reward the service reports this soon after its ad closed still pays: services don't promise
    // the reward comes first, and the player watched the whole ad.
    static constexpr double kLateRewardSeconds = 2.0;
    static constexpr double kCheckSeconds = 30, kRetrySeconds = 3, kAfterCloseSeconds = 1;
    static constexpr double kResumeQuietSeconds = 45;

    static inline AdKeys keys;

    bool IsAdsActive() const;
    // Shows an app-open ad when one is loaded and allowed, and runs `onOpenAdsClose` one frame after
    // it closes or fails to show; with none shown it runs at once. The boot waits on it.
    void ShowAdOpenIfReady(std::function<void()> onOpenAdsClose);
    void ShowInterstitialAd(std::function<void()> onInterstitialClose);
    // The callback runs one frame after the ad closes with its reward; with no ad ready the request
    // is dropped ("Rewarded ad is not ready yet.") and the callback never runs.
    void ShowRewardedAd(std::function<void()> callback, const std::string& source);
    void ShowBanner();
    void HideBanner();

    bool isAdsReady() const { return isAdsReady_; }

    void OnStart() override;
    void OnTick() override;
    void OnResume() override;
    void OnDestroy() override;
    const char* typeName() const override { return "AdsAppLovinController"; }

private:
    void onServiceEvent(platform::AdUnit unit, platform::AdEvent event, const platform::AdInfo& info,
                        const std::string& error);
    void onInitialized();
    void readinessCheck();
    // Asks the service for the unit, and reports the request a frame later.
    void load(platform::AdUnit unit, void (*reportRequest)());
    // Runs `action` in the next frame's tick.
    void afterFrame(std::function<void()> action);
    double now() const;
    bool allowed() const;  // app-open, interstitial and banner: ads on and not hidden for the run
    // Once the store is up: a receipt of the remove-ads product turns ads off for good.
    void restorePurchase();

    double timeStamp_ = 0;
    bool isAdsReady_ = false;
    bool initialized_ = false;
    bool purchaseChecked_ = false;
    std::function<void()> onOpenAdsClose_, onInterstitialClose_, actionRewardCallback_;
    bool shouldReceiveReward_ = false;
    std::uint64_t rewardedShowing_ = 0;
    // The rewarded ad that closed without its reward, its continuation and until when it may come.
    std::uint64_t lateRewardAd_ = 0;
    std::function<void()> lateReward_;
    double lateRewardUntil_ = 0;
    struct Deferred {
        std::uint64_t frame;
        std::function<void()> action;
    };
    std::vector<Deferred> deferred_;
};

}  // namespace services
