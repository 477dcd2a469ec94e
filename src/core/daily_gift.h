// The daily gift: once per local calendar day, coins rising over a 7-day streak, the seventh day an
// item that otherwise takes a rewarded ad.
//
// Due when today's local date is later than the last claim's AND at least 20 hours of real time
// have passed since its instant, so a flight across the date line never pays twice in a day. The
// streak goes on when the last claim was on yesterday's local date or under 48 hours ago, else it
// starts again at day 1 (nothing already paid is taken back). A wall clock earlier than the stored
// claim pays nothing until it passes it again; within a run the clock never goes back (the
// monotonic clock carries it over a wall clock that jumps back).
//
// Saved under "daily_gift_last_claim" (Unix seconds, as text: an int runs out in 2038),
// "daily_gift_last_day" (the claim's local date, days since 1970-01-01) and "daily_gift_streak",
// in the same write as the coins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace core {

// Where the gift reads the time; tests put a clock of their own in its place.
class GiftClock {
public:
    virtual ~GiftClock() = default;
    virtual std::int64_t wallSeconds() const = 0;                  // Unix time
    virtual int utcOffsetSeconds(std::int64_t wallSeconds) const = 0;  // the local zone's, then
    virtual double monotonicSeconds() const = 0;

    // The process's clock: the system's, unless a test set one.
    static GiftClock& current();
    static void setCurrent(GiftClock* clock);
};

struct GiftState {
    std::int64_t lastClaim = 0;  // 0: never claimed
    std::int64_t lastDay = 0;
    int streak = 0;  // the day of the streak last paid, 1..7
};

struct GiftOffer {
    bool due = false;
    int day = 1;     // the streak's day this claim pays, 1..7
    int coins = 0;
    bool item = false;  // the seventh day's item
};

class DailyGift {
public:
    static constexpr int kStreakDays = 7;
    static constexpr std::int64_t kMinGapSeconds = 20 * 3600;
    static constexpr std::int64_t kStreakGapSeconds = 48 * 3600;
    // Coins of days 1..7; the seventh pays an item too, or these coins alone when none is left.
    static constexpr int kCoins[kStreakDays] = {20, 30, 40, 50, 60, 80, 100};

    // The local date of `wallSeconds` in a zone `offset` seconds east of UTC, as days since 1970-01-01.
    static std::int64_t localDay(std::int64_t wallSeconds, int offset);
    // The rule alone.
    static GiftOffer offer(const GiftState& state, std::int64_t now, int offset);

    // The saved state, read from the hub's store.
    static GiftState load();
    // The time the gift reads now: the wall clock, held up within a run by the monotonic clock.
    static std::int64_t now();
    // What the gift offers at this moment.
    static GiftOffer today();
    // Pays today's gift if it is due: the coins, the streak and the claim's instant in one write,
    // with whatever `giveItem` saves (it returns false when there is no item left to give, and then
    // the coins stand alone). Returns what was paid (due false: nothing).
    static GiftOffer claim(const std::function<bool()>& giveItem);

    // Forgets the run's clock reading (tests that replace the clock).
    static void resetRunClock();
};

}  // namespace core
