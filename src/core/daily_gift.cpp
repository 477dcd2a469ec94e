/*
 * Decides whether a gift is due and pays it. today() and claim() both take the time from now() and
 * the saved state from load(), and pass them to offer(), which works from its arguments alone.
 * now() keeps the run's first clock reading in runClock, which has to be cleared whenever the
 * clock is replaced.
 */
#include "core/daily_gift.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include "core/module.h"
#include "platform/save/settings_store.h"

namespace core {

namespace {

constexpr const char* kLastClaimKey = "daily_gift_last_claim";
constexpr const char* kLastDayKey = "daily_gift_last_day";
constexpr const char* kStreakKey = "daily_gift_streak";
constexpr std::int64_t kDaySeconds = 86400;

class SystemClock final : public GiftClock {
public:
    std::int64_t wallSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    int utcOffsetSeconds(std::int64_t wall) const override {
        const std::time_t t = static_cast<std::time_t>(wall);
        std::tm local{};
        if (!localtime_r(&t, &local)) return 0;
        // Seconds east of UTC with daylight saving counted, so the offset fits the given instant.
        return static_cast<int>(local.tm_gmtoff);
    }
    double monotonicSeconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

SystemClock systemClock;
GiftClock* clock_ = nullptr;

// The first reading of the run, which the monotonic clock counts on from.
struct RunClock {
    bool set = false;
    std::int64_t wall = 0;
    double mono = 0;
} runClock;

// Plain division rounds toward zero, so -1 / 86400 would be day 0; this gives -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Empty text, "12x" and "-5" all give 0, which offer() takes as never claimed.
std::int64_t parseSeconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return err == std::errc{} && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

GiftClock& GiftClock::current() {
    return clock_ ? *clock_ : systemClock;
}

void GiftClock::setCurrent(GiftClock* clock) {
    clock_ = clock;
    DailyGift::resetRunClock();
}

std::int64_t DailyGift::localDay(std::int64_t wallSeconds, int offset) {
    return floorDiv(wallSeconds + offset, kDaySeconds);
}

GiftOffer DailyGift::offer(const GiftState& state, std::int64_t now, int offset) {
    GiftOffer result;
    const std::int64_t today = localDay(now, offset);
    const bool never = state.lastClaim <= 0;
    // After a claim at 23:00, 01:00 is a new date but only 2 hours on, so nothing is due until
    // 19:00.
    result.due = never || (today > state.lastDay && now - state.lastClaim >= kMinGapSeconds);
    const bool goesOn = !never && state.streak >= 1 &&
                        (today == state.lastDay + 1 || now - state.lastClaim < kStreakGapSeconds);
    // A streak of 3 goes on to day 4, which pays kCoins[3], 50; a streak of 7 wraps to day 1.
    result.day = goesOn ? state.streak % kStreakDays + 1 : 1;
    result.coins = kCoins[result.day - 1];
    result.item = result.day == kStreakDays;
    return result;
}

GiftState DailyGift::load() {
    GiftState state;
    const platform::SettingsStore* store = Module::store();
    if (!store) return state;
    state.lastClaim = parseSeconds(store->getString(kLastClaimKey));
    state.lastDay = store->getInt(kLastDayKey, 0);
    state.streak = std::clamp(store->getInt(kStreakKey, 0), 0, kStreakDays);
    return state;
}

std::int64_t DailyGift::now() {
    const GiftClock& clock = GiftClock::current();
    const std::int64_t wall = clock.wallSeconds();
    const double mono = clock.monotonicSeconds();
    if (!runClock.set) runClock = {true, wall, mono};
    // With a first reading of wall 1000 and mono 50, a later wall 900 and mono 80 count as 1030.
    const auto counted = runClock.wall + static_cast<std::int64_t>(mono - runClock.mono);
    return std::max(wall, counted);
}

GiftOffer DailyGift::today() {
    const std::int64_t at = now();
    return offer(load(), at, GiftClock::current().utcOffsetSeconds(at));
}

GiftOffer DailyGift::claim(const std::function<bool()>& giveItem) {
    platform::SettingsStore* store = Module::store();
    // Read once, so the due test and the saved instant and date agree.
    const std::int64_t at = now();
    const int offset = GiftClock::current().utcOffsetSeconds(at);
    GiftOffer paid = offer(load(), at, offset);
    if (!paid.due || !store) return GiftOffer{};
    Module::Together([&] {
        // giveItem is called only on the item day, and an empty function counts as no item left.
        if (paid.item && !(giveItem && giveItem())) paid.item = false;
        Module::cr_Coin(Module::cr_Coin() + paid.coins);
        store->setString(kLastClaimKey, std::to_string(at));
        store->setInt(kLastDayKey, static_cast<int>(localDay(at, offset)));
        store->setInt(kStreakKey, paid.day);
    });
    return paid;
}

void DailyGift::resetRunClock() {
    runClock = {};
}

}  // namespace core
