/*
 * Imitates an ad service on a simulated clock. load and show set flags and put their outcome in
 * queue_ for later; advance moves the clock, ends an ad whose time is up and then runs the queue,
 * so delayed outcomes wait for it. A unit passes from loading_ to ready_ to showing_, and one
 * showing_ slot serves all units, so two ads can't be up together. Results reach the listener
 * through emit. applyLocalAdSetting turns text options into the settings that these steps read.
 */
#include "platform/services/ad_mediation.h"

#include <cstdlib>

namespace platform {

namespace {

const char* formatName(AdUnit unit) {
    switch (unit) {
        case AdUnit::AppOpen: return "APPOPEN";
        case AdUnit::Interstitial: return "INTER";
        case AdUnit::Rewarded: return "REWARDED";
        case AdUnit::Banner: return "BANNER";
        case AdUnit::MediumRectangle: return "MREC";
    }
    return "";
}
}  // namespace

void AdMediation::emit(AdUnit unit, AdEvent event, const AdInfo& info, const std::string& error) {
    // Without a listener the event is dropped, not kept for one set later.
    if (listener_) listener_(unit, event, info, error);
}


AdInfo LocalAdMediation::infoFor(AdUnit unit) const {
    return AdInfo{showingId_, formatName(unit), "local", "", settings_.revenue, "exact"};
}

void LocalAdMediation::initialize(const std::string&, const std::string&) {
    after(settings_.initSeconds, [this] { emit(AdUnit::Interstitial, AdEvent::Initialized); });
}

void LocalAdMediation::load(AdUnit unit) {
    const int u = int(unit);
    ++loadRequests_[u];
    // A repeated request is counted but starts no second load, so a unit has at most one load
    // under way and one ad in stock.
    if (ready_[u] || loading_[u]) return;
    loading_[u] = true;
    after(settings_.loadSeconds, [this, unit, u] {
        loading_[u] = false;
        // The setting is read when the load ends, so a change made during the wait still decides
        // the outcome.
        if (!settings_.fill) {
            emit(unit, AdEvent::LoadFailed, {}, "code 204: no fill");
            return;
        }
        // Set before the event goes out, so a listener that calls show from Loaded finds the ad
        // ready.
        ready_[u] = true;
        emit(unit, AdEvent::Loaded, infoFor(unit));
    });
}

void LocalAdMediation::createBanner(const std::string& unitId, BannerPosition position) {
    bannerCreated_ = true;
    ++bannersCreated_;
    bannerUnit_ = unitId;
    bannerPosition_ = position;
    // It loads after a moment, as a real one does.
    after(settings_.loadSeconds, [this] { emit(AdUnit::Banner, settings_.fill ? AdEvent::Loaded : AdEvent::LoadFailed,
                                               infoFor(AdUnit::Banner), settings_.fill ? "" : "no fill"); });
}

bool LocalAdMediation::isReady(AdUnit unit) const {
    return ready_[int(unit)];
}

void LocalAdMediation::show(AdUnit unit) {
    const int u = int(unit);
    // A refused show leaves ready_ as it was: an ad turned down because another is up can still be
    // shown later.
    if (!ready_[u] || showing_ || settings_.showFails) {
        after(0, [this, unit] { emit(unit, AdEvent::DisplayFailed, {}, "code -23: cannot show"); });
        return;
    }
    ready_[u] = false;
    showing_ = unit;
    showingId_ = nextAdId_++;
    closeAt_ = queue_.now() + settings_.playSeconds;
    // Copied into the task, because a later show changes showingId_ while these events must keep
    // the number of their own showing.
    const AdInfo info = infoFor(unit);
    after(0, [this, unit, info] {
        emit(unit, AdEvent::Displayed, info);
        emit(unit, AdEvent::RevenuePaid, info);
    });
}

void LocalAdMediation::close() {
    if (!showing_) return;
    const AdUnit unit = *showing_;
    const AdInfo info = infoFor(unit);
    // The slot is freed before any event goes out, so a listener may show the next loaded ad from
    // Hidden.
    showing_.reset();
    const bool rewarded = unit == AdUnit::Rewarded;
    using Reward = LocalAdSettings::Reward;
    if (rewarded && settings_.reward == Reward::BeforeHidden) emit(unit, AdEvent::RewardReceived, info);
    emit(unit, AdEvent::Hidden, info);
    if (rewarded && settings_.reward == Reward::AfterHidden)
        after(settings_.rewardLagSeconds, [this, unit, info] { emit(unit, AdEvent::RewardReceived, info); });
}

void LocalAdMediation::advance(double seconds) {
    queue_.moveClock(seconds);
    // Closing comes before runDue, so a reward that close() queues is already in the queue when it
    // runs.
    if (showing_ && queue_.now() >= closeAt_) close();
    queue_.runDue();
}

std::string applyLocalAdSetting(LocalAdSettings& s, const std::string& keyValue) {
    const auto eq = keyValue.find('=');
    if (eq == std::string::npos) return "'" + keyValue + "' is not key=value";
    const std::string key = keyValue.substr(0, eq), value = keyValue.substr(eq + 1);
    auto seconds = [&](double& out) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        // strtod must use up the whole value: "0.5" passes, "1s" stops at the s and is refused.
        // The negated range test also refuses NaN, which fails every comparison.
        if (value.empty() || *end != '\0' || !(v >= 0 && v <= 3600)) return key + ": '" + value + "' is not seconds";
        out = v;
        return "";
    };
    auto flag = [&](bool& out) -> std::string {
        if (value != "0" && value != "1") return key + ": '" + value + "' is not 0 or 1";
        out = value == "1";
        return "";
    };
    if (key == "fill") return flag(s.fill);
    if (key == "show_fails") return flag(s.showFails);
    if (key == "init") return seconds(s.initSeconds);
    if (key == "load") return seconds(s.loadSeconds);
    if (key == "play") return seconds(s.playSeconds);
    if (key == "reward_lag") return seconds(s.rewardLagSeconds);
    if (key == "reward") {
        using R = LocalAdSettings::Reward;
        if (value == "before") s.reward = R::BeforeHidden;
        else if (value == "after") s.reward = R::AfterHidden;
        else if (value == "never") s.reward = R::Never;
        else return "reward: '" + value + "' is not before, after or never";
        return "";
    }
    return "'" + key + "' is no ad setting";
}

}  // namespace platform
