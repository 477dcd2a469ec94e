/*
 * Keeps ads loaded and shown from two directions: OnTick moves time on, and the mediation
 * service's reports arrive in onServiceEvent. OnStart sets the listener and starts the service;
 * its Initialized report sets isAdsReady_, after which OnTick calls readinessCheck once timeStamp_
 * is more than kCheckSeconds old. Other steps set timeStamp_ back in time to bring that check
 * forward. Event reports and the continuations of shown ads wait in deferred_ for a later tick, so
 * callers' code does not run inside the service's callback.
 */
#include "services/ads_controller.h"

#include "core/module.h"
#include "platform/services/analytics.h"
#include "platform/device/device_services.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/services/purchases.h"
#include "platform/save/settings_store.h"
#include "services/apps_flyer_tracking.h"
#include "services/bridge.h"
#include "services/firebase_manager.h"
#include "services/no_ads_controller.h"
#include "ui/cheat_controller.h"

namespace services {

namespace {
using platform::AdEvent;
using platform::AdUnit;

// Ad-lifecycle events go to both services, the analytics service first.
template <void (*ToAnalytics)(), void (*ToAttribution)()>
void both() {
    // Both reporters are template arguments, so each instantiation is a plain function: load can
    // take it as a function pointer and afterFrame as an action.
    ToAnalytics();
    ToAttribution();
}

// An ad's earnings: the analytics service's two impression events, then attribution's record.
void trackRevenue(const platform::AdInfo& info) {
    FirebaseManager::Event_af_ad_impression(info);
    FirebaseManager::Event_af_ad_impression_ds(info);
    AppsFlyerTracking::Event_af_ad_impression(info);
}

void resetRewardTimer() {
    // Does nothing while there is no Bridge. An ad that closes with its reward gets here twice in
    // one tick, before the payout and again with the closing report.
    if (Bridge* b = Bridge::Instance.get()) b->ResetRewardTimer();
}

// Interstitials are paced from the last one's close, not from the app's start: otherwise the next
// button, the make-up tick and the claim can each show one in the same level.
void resetInterTimer() {
    if (Bridge* b = Bridge::Instance.get()) b->ResetInterTimer();
}
}  // namespace

double AdsAppLovinController::now() const {
    // timeStamp_ and lateRewardUntil_ are both on this game clock, so they can be compared with
    // now() directly.
    return engine().time().gameTime;
}

bool AdsAppLovinController::IsAdsActive() const {
    const platform::SettingsStore* store = core::Module::store();
    // Without a settings store, or without the entry in it, ads count as active.
    return !store || store->getInt(IS_ADS_REMOVED, 0) == 0;
}

bool AdsAppLovinController::allowed() const {
    // Rewarded ads do not pass through this test: they are still loaded and shown after ads are
    // removed.
    return IsAdsActive() && !ui::CheatController::shouldHideInterstitialAds;
}

void AdsAppLovinController::afterFrame(std::function<void()> action) {
    // An action queued in frame 100 runs in the tick of frame 101 at the earliest, even if it was
    // queued before frame 100's own tick.
    deferred_.push_back({engine().time().frameCount, std::move(action)});
}

void AdsAppLovinController::OnStart() {
    platform::AdMediation* ads = platform::AdMediation::current();
    timeStamp_ = now();
    // With no service the Initialized report never comes, so isAdsReady_ stays false and OnTick
    // makes no readiness checks.
    if (!ads) {
        platform::logInfo("ads: no mediation service; no ad will load");
        return;
    }
    // The listener holds a handle and not a bare pointer, so a report that comes after this
    // component is gone is dropped.
    platform::Handle<AdsAppLovinController> self(this);
    ads->setListener([self](AdUnit unit, AdEvent event, const platform::AdInfo& info, const std::string& error) {
        if (self) self.get()->onServiceEvent(unit, event, info, error);
    });
    // Comes after setListener, so that an Initialized report sent during this call is heard.
    ads->initialize(keys.sdkKey, platform::DeviceServices::current().deviceId());
}

void AdsAppLovinController::restorePurchase() {
    platform::Purchases* store = platform::Purchases::current();
    // OnTick calls this each frame, so it simply returns until the store is up. The flag then
    // limits it to one receipt lookup, whatever the answer.
    if (purchaseChecked_ || !store || !store->initialized()) return;
    purchaseChecked_ = true;
    if (!store->hasReceipt(NoAdsController::NO_ADS_PACKID)) return;
    // Only ever writes 1: a missing receipt does not turn ads back on.
    if (platform::SettingsStore* settings = core::Module::store()) settings->setInt(IS_ADS_REMOVED, 1);
}

void AdsAppLovinController::OnDestroy() {
    if (platform::AdMediation* ads = platform::AdMediation::current()) ads->setListener({});
    Singleton::OnDestroy();
}

void AdsAppLovinController::OnTick() {
    const std::uint64_t frame = engine().time().frameCount;
    // Due actions are moved out before any of them runs, because an action may call afterFrame and
    // grow deferred_ in the middle of the walk. They run in the order they were queued.
    std::vector<Deferred> due;
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = deferred_.erase(it);
        } else {
            ++it;
        }
    }
    for (Deferred& d : due)
        if (d.action) d.action();
    if (platform::AdMediation* ads = platform::AdMediation::current()) ads->advance(engine().time().deltaTime);
    if (platform::Purchases* store = platform::Purchases::current()) store->advance(engine().time().realDeltaTime);
    restorePurchase();
    if (isAdsReady_ && now() - timeStamp_ > kCheckSeconds) readinessCheck();
}

void AdsAppLovinController::onInitialized() {
    // A repeated Initialized report must not create a second banner.
    if (initialized_) return;
    initialized_ = true;
    // Units with ads removed are never set up; the banner is made hidden, shown only on request,
    // at the bottom centre on a clear background so nothing of the game is covered by a bar.
    if (IsAdsActive())
        if (platform::AdMediation* ads = platform::AdMediation::current()) {
            ads->createBanner(keys.bannerUnit, platform::BannerPosition::BottomCenter);
            ads->setBannerBackground({0, 0, 0, 0});
        }
    // Set even when ads are removed, since the readiness check still has the rewarded ad to load.
    isAdsReady_ = true;
    // Makes the first check due as soon as game time moves on, not a full interval later.
    timeStamp_ = now() - kCheckSeconds;
}

void AdsAppLovinController::load(AdUnit unit, void (*reportRequest)()) {
    // The service is used without a null test because readinessCheck has already returned when
    // there is none.
    platform::AdMediation::current()->load(unit);
    afterFrame(reportRequest);
    // Sets the stamp 27 seconds back (30 - 3), so the next check comes just over 3 seconds from
    // now and asks again if the unit is still not ready.
    timeStamp_ = now() - (kCheckSeconds - kRetrySeconds);
}

void AdsAppLovinController::readinessCheck() {
    platform::AdMediation* ads = platform::AdMediation::current();
    if (!ads) return;
    // Must come before the loads, which set the stamp back for a quick retry. With everything
    // ready it stands, and the next check is 30 seconds off.
    timeStamp_ = now();
    if (IsAdsActive() && !ads->isReady(AdUnit::AppOpen)) load(AdUnit::AppOpen, both<&FirebaseManager::LogEvent_ads_open_request, &AppsFlyerTracking::LogEvent_ads_open_request>);
    if (IsAdsActive() && !ads->isReady(AdUnit::Interstitial)) load(AdUnit::Interstitial, both<&FirebaseManager::LogEvent_ads_inter_request, &AppsFlyerTracking::LogEvent_ads_inter_request>);
    if (!ads->isReady(AdUnit::Rewarded)) load(AdUnit::Rewarded, both<&FirebaseManager::LogEvent_ads_reward_request, &AppsFlyerTracking::LogEvent_ads_reward_request>);
}

void AdsAppLovinController::ShowAdOpenIfReady(std::function<void()> onOpenAdsClose) {
    // Stored before the tests, replacing any earlier continuation, so both outcomes below find it
    // in the same place.
    onOpenAdsClose_ = std::move(onOpenAdsClose);
    platform::AdMediation* ads = platform::AdMediation::current();
    if (ads && allowed() && ads->isReady(AdUnit::AppOpen)) {
        ads->show(AdUnit::AppOpen);
        return;
    }
    if (onOpenAdsClose_) onOpenAdsClose_();
}

void AdsAppLovinController::ShowInterstitialAd(std::function<void()> onInterstitialClose) {
    platform::AdMediation* ads = platform::AdMediation::current();
    if (ads && allowed() && ads->isReady(AdUnit::Interstitial)) {
        // Stored only when an ad is really shown; otherwise the caller's continuation runs at
        // once, inside this call, and the member is left alone.
        onInterstitialClose_ = std::move(onInterstitialClose);
        ads->show(AdUnit::Interstitial);
        return;
    }
    if (onInterstitialClose) onInterstitialClose();
}

void AdsAppLovinController::ShowRewardedAd(std::function<void()> callback, const std::string& source) {
    actionRewardCallback_ = std::move(callback);
    platform::Analytics::current().logEvent({"reward_ads_btn_interact", {{"source", source}}});
    // Readiness is tested when the action runs, not at the button press. Capturing this is enough,
    // since the queue belongs to this object and is run from its own tick.
    afterFrame([this] {
        platform::AdMediation* ads = platform::AdMediation::current();
        if (!ads || !ads->isReady(AdUnit::Rewarded)) {
            platform::logInfo("Rewarded ad is not ready yet.");
            return;
        }
        // Cleared before each show, so a reward flag left from an earlier ad cannot pay for this
        // one.
        shouldReceiveReward_ = false;
        ads->show(AdUnit::Rewarded);
    });
}

void AdsAppLovinController::ShowBanner() {
    // The banner is created in onInitialized, so there is nothing to show before that. HideBanner
    // has no such tests, so a banner can be taken down whatever the ad settings are.
    if (platform::AdMediation* ads = platform::AdMediation::current(); ads && initialized_ && allowed())
        ads->showBanner();
}

void AdsAppLovinController::HideBanner() {
    if (platform::AdMediation* ads = platform::AdMediation::current()) ads->hideBanner();
}

void AdsAppLovinController::OnResume() {
    afterFrame([this] {
        platform::AdMediation* ads = platform::AdMediation::current();
        // Besides the quiet time, both other full-screen ads must be loaded. The continuation is
        // empty because nobody waits on this ad, and ShowAdOpenIfReady still makes its own tests.
        if (ads && ads->isReady(AdUnit::Rewarded) && ads->isReady(AdUnit::Interstitial) &&
            now() - NoAdsController::noAdsTimestamp > kResumeQuietSeconds)
            ShowAdOpenIfReady({});
    });
}

void AdsAppLovinController::onServiceEvent(AdUnit unit, AdEvent event, const platform::AdInfo& info,
                                           const std::string& error) {
    if (event == AdEvent::Initialized) {
        onInitialized();
        return;
    }
    // Handled ahead of the unit switch, so earnings are recorded for every kind of ad in the same
    // way.
    if (event == AdEvent::RevenuePaid) {
        afterFrame([info] { trackRevenue(info); });
        return;
    }
    switch (unit) {
        case AdUnit::AppOpen:
            switch (event) {
                case AdEvent::Loaded: afterFrame(both<&FirebaseManager::LogEvent_ads_open_request_complete, &AppsFlyerTracking::LogEvent_ads_open_request_complete>); break;
                // The error and the ad info are captured by value throughout, because the actions
                // run after the references passed to this call may have ended.
                case AdEvent::LoadFailed: afterFrame([error] {
                        FirebaseManager::LogEvent_ads_open_failed(error);
                        AppsFlyerTracking::LogEvent_ads_open_failed(error);
                    }); break;
                case AdEvent::Displayed:
                    afterFrame([info] {
                        FirebaseManager::LogEvent_ads_open_complete(info);
                        AppsFlyerTracking::LogEvent_ads_open_complete(info);
                    });
                    break;
                case AdEvent::Clicked: afterFrame(both<&FirebaseManager::LogEvent_ads_open_show, &AppsFlyerTracking::LogEvent_ads_open_show>); break;
                case AdEvent::Hidden:
                case AdEvent::DisplayFailed:
                    // A failed show must not strand the boot: it goes on as after a close.
                    afterFrame([this] {
                        // The continuation is moved out and the member emptied before it runs, so
                        // it runs once, and a new one stored by a call it makes is not wiped
                        // afterwards.
                        std::function<void()> next = std::move(onOpenAdsClose_);
                        onOpenAdsClose_ = {};
                        if (next) next();
                    });
                    break;
                default: break;
            }
            break;
        case AdUnit::Interstitial:
            switch (event) {
                case AdEvent::Loaded: afterFrame(both<&FirebaseManager::LogEvent_ads_inter_request_complete, &AppsFlyerTracking::LogEvent_ads_inter_request_complete>); break;
                case AdEvent::LoadFailed:
                    afterFrame([error] {
                        FirebaseManager::LogEvent_ads_inter_failed(error);
                        AppsFlyerTracking::LogEvent_ads_inter_failed(error);
                    });
                    break;
                case AdEvent::Displayed: afterFrame(both<&FirebaseManager::LogEvent_ads_inter_show, &AppsFlyerTracking::LogEvent_ads_inter_show>); break;
                case AdEvent::Clicked: afterFrame(both<&FirebaseManager::LogEvent_ads_inter_impression, &AppsFlyerTracking::LogEvent_ads_inter_impression>); break;
                case AdEvent::Hidden:
                    // Sets the stamp 29 seconds back (30 - 1), so a replacement ad is looked for
                    // just over a second after the close. The pacing timer is also reset here,
                    // before the continuation runs a frame later.
                    timeStamp_ = now() - (kCheckSeconds - kAfterCloseSeconds);
                    resetInterTimer();
                    afterFrame([this, info] {
                        if (onInterstitialClose_) onInterstitialClose_();
                        FirebaseManager::LogEvent_ads_inter_complete(info);
                        AppsFlyerTracking::LogEvent_ads_inter_complete(info);
                    });
                    break;
                // The caller still gets its continuation, but the pacing timer is left as it was,
                // since no interstitial was seen.
                case AdEvent::DisplayFailed:
                    afterFrame([this] {
                        if (onInterstitialClose_) onInterstitialClose_();
                        FirebaseManager::LogEvent_ads_inter_show_failed();  // and to the debug log
                        AppsFlyerTracking::LogEvent_ads_inter_show_failed();
                    });
                    break;
                default: break;
            }
            break;
        case AdUnit::Rewarded:
            switch (event) {
                case AdEvent::Loaded: afterFrame(both<&FirebaseManager::LogEvent_ads_reward_request_complete, &AppsFlyerTracking::LogEvent_ads_reward_request_complete>); break;
                case AdEvent::LoadFailed: afterFrame(both<&FirebaseManager::LogEvent_ads_reward_failed, &AppsFlyerTracking::LogEvent_ads_reward_failed>); break;
                case AdEvent::Displayed:
                    // Remembers which ad is on screen, so that a reward can be matched to it; 0
                    // means none.
                    rewardedShowing_ = info.adId;
                    afterFrame(both<&FirebaseManager::LogEvent_ads_reward_show, &AppsFlyerTracking::LogEvent_ads_reward_show>);
                    break;
                case AdEvent::RewardReceived:
                    // A reward during the show only sets a flag, and the payout waits for Hidden.
                    // Repeated reports for the same ad therefore still pay once.
                    if (rewardedShowing_ != 0 && info.adId == rewardedShowing_) {
                        shouldReceiveReward_ = true;
                    } else if (lateRewardAd_ != 0 && info.adId == lateRewardAd_ && now() <= lateRewardUntil_) {
                        // The reward of the ad that just closed: it pays as it would have.
                        lateRewardAd_ = 0;
                        // The id was zeroed first, so a second late report finds no match. With
                        // the 2 second limit, an ad closed at 100.0 is still paid for a reward at
                        // 101.5 but not at 102.5.
                        afterFrame([reward = std::move(lateReward_)] {
                            resetRewardTimer();
                            if (reward) reward();
                        });
                        // A moved-from std::function has no specified content, so it is emptied
                        // explicitly.
                        lateReward_ = {};
                    }
                    break;
                case AdEvent::Hidden: {
                    timeStamp_ = now() - (kCheckSeconds - kAfterCloseSeconds);
                    rewardedShowing_ = 0;
                    if (shouldReceiveReward_) {
                        shouldReceiveReward_ = false;
                        afterFrame([this] {
                            resetRewardTimer();
                            if (actionRewardCallback_) actionRewardCallback_();
                        });
                    } else {
                        lateRewardAd_ = info.adId;
                        // Keeps a copy, so a new ShowRewardedAd that replaces
                        // actionRewardCallback_ within the grace time does not change what the
                        // late reward pays.
                        lateReward_ = actionRewardCallback_;
                        lateRewardUntil_ = now() + kLateRewardSeconds;
                    }
                    // Queued after the payout, so the reward is given first and the report follows
                    // in the same tick.
                    afterFrame([info] {
                        resetRewardTimer();
                        FirebaseManager::LogEvent_ads_reward_complete(info);
                        AppsFlyerTracking::LogEvent_ads_reward_complete(info);
                    });
                    break;
                }
                default: break;
            }
            break;
        case AdUnit::MediumRectangle:
            break;  // never created: its reports go nowhere
        case AdUnit::Banner:
            // Only loads and clicks of the banner are reported; its other events are ignored here.
            if (event == AdEvent::Loaded) afterFrame(both<&FirebaseManager::LogEvent_ads_banner_request, &AppsFlyerTracking::LogEvent_ads_banner_request>);
            if (event == AdEvent::Clicked) afterFrame(both<&FirebaseManager::LogEvent_ads_banner_click, &AppsFlyerTracking::LogEvent_ads_banner_click>);
            break;
    }
}

}  // namespace services
