// The ad mediation service: ad units that load, report ready, show and tell what happened through
// one listener, on the main thread. One service is in use per process; without one set, nothing
// ever loads. LocalAdMediation stands in for the real one on the desktop and in tests.
#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_queue.h"
#include "platform/util/service_slot.h"

namespace platform {

// The medium rectangle is offered by the service but has no place in the game yet: it loads and
// reports like the others, and nothing shows it.
enum class AdUnit { AppOpen, Interstitial, Rewarded, Banner, MediumRectangle };
inline constexpr int kAdUnitCount = 5;

enum class AdEvent {
    Initialized,  // the service is ready to load (unit ignored)
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RevenuePaid,
    RewardReceived,
};

struct AdInfo {
    std::uint64_t adId = 0;  // which showing of the unit the event belongs to
    std::string format, network, placement;
    double revenue = 0;  // US dollars
    std::string revenuePrecision;
};

// Where a banner sits on the screen, and the colour drawn behind it where the ad leaves room.
enum class BannerPosition { TopCenter, BottomCenter };
struct BannerBackground {
    float r = 0, g = 0, b = 0, a = 0;
};

using AdListener = std::function<void(AdUnit, AdEvent, const AdInfo&, const std::string& error)>;

class AdMediation : public ServiceSlot<AdMediation> {
public:
    virtual ~AdMediation() = default;

    void setListener(AdListener listener) { listener_ = std::move(listener); }
    // The key and the user are the service's business; neither is logged.
    virtual void initialize(const std::string& sdkKey, const std::string& userId) = 0;
    virtual void load(AdUnit unit) = 0;
    virtual bool isReady(AdUnit unit) const = 0;
    virtual void show(AdUnit unit) = 0;
    // A banner is made once, hidden, for its unit; show and hide act on it, and do nothing before.
    virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void setBannerBackground(BannerBackground colour) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool bannerShown() const = 0;
    // Called every frame with the scaled frame time, for services that run on the game's clock.
    virtual void advance(double /*seconds*/) {}


protected:
    void emit(AdUnit unit, AdEvent event, const AdInfo& info = {}, const std::string& error = {});

private:
    AdListener listener_;
};

// How the local stand-in behaves; every value may come from a settings file or the command line.
struct LocalAdSettings {
    bool fill = true;             // loads succeed; false: every load fails ("no fill")
    double initSeconds = 0.1;     // from initialize to Initialized
    double loadSeconds = 0.5;     // from load to Loaded or LoadFailed
    double playSeconds = 1.0;     // a shown ad stays on screen this long, then closes by itself
    bool showFails = false;       // show reports DisplayFailed instead of playing
    enum class Reward { BeforeHidden, AfterHidden, Never } reward = Reward::BeforeHidden;
    double rewardLagSeconds = 0.05;  // with AfterHidden: how long after Hidden the reward comes
    double revenue = 0.0012;
};

// Runs on the game's clock through advance(); all its events come out of advance.
class LocalAdMediation : public AdMediation {
public:
    explicit LocalAdMediation(LocalAdSettings settings = {}) : settings_(settings) {}

    void initialize(const std::string& sdkKey, const std::string& userId) override;
    void load(AdUnit unit) override;
    bool isReady(AdUnit unit) const override;
    void show(AdUnit unit) override;
    void createBanner(const std::string& unitId, BannerPosition position) override;
    void setBannerBackground(BannerBackground colour) override { bannerBackground_ = colour; }
    void showBanner() override { bannerShown_ = bannerCreated_; }
    void hideBanner() override { bannerShown_ = false; }
    bool bannerShown() const override { return bannerShown_; }
    void advance(double seconds) override;

    // The ad on screen, if any, and how long it has left: what a window draws as the ad's card.
    bool showing() const { return showing_.has_value(); }
    AdUnit showingUnit() const { return showing_ ? *showing_ : AdUnit::Interstitial; }
    double secondsLeft() const { return showing_ ? std::max(0.0, closeAt_ - queue_.now()) : 0.0; }
    // The player's close button: ends the ad now.
    void close();

    LocalAdSettings& settings() { return settings_; }
    int loadRequests(AdUnit unit) const { return loadRequests_[int(unit)]; }
    // The banner as it was made: how many times, for which unit, where, on what colour.
    int bannersCreated() const { return bannersCreated_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    BannerBackground bannerBackground() const { return bannerBackground_; }

private:
    void after(double seconds, std::function<void()> what) { queue_.after(seconds, std::move(what)); }
    AdInfo infoFor(AdUnit unit) const;

    LocalAdSettings settings_;
    ServiceQueue queue_;
    bool ready_[kAdUnitCount]{};
    bool loading_[kAdUnitCount]{};
    int loadRequests_[kAdUnitCount]{};
    std::optional<AdUnit> showing_;
    double closeAt_ = 0;
    std::uint64_t nextAdId_ = 1;
    std::uint64_t showingId_ = 0;
    bool bannerShown_ = false;
    bool bannerCreated_ = false;
    int bannersCreated_ = 0;
    std::string bannerUnit_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    BannerBackground bannerBackground_{0, 0, 0, 1};
};

// Reads "key=value" options into `settings`: fill=0|1, init, load, play (seconds), show_fails=0|1,
// reward=before|after|never, reward_lag (seconds). What is wrong, or empty.
std::string applyLocalAdSetting(LocalAdSettings& settings, const std::string& keyValue);

}  // namespace platform
