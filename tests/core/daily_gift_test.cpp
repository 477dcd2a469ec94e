#include "core/daily_gift.h"

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "core/module.h"
#include "platform/save/settings_store.h"
#include "support/temp_folder.h"

using namespace core;

namespace {

constexpr std::int64_t kHour = 3600;

// Unix seconds of a UTC date and hour.
std::int64_t utc(int y, unsigned m, unsigned d, int hour = 0) {
    const std::chrono::sys_days date{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
    return std::int64_t(date.time_since_epoch().count()) * 86400 + hour * kHour;
}

class TestClock final : public GiftClock {
public:
    std::int64_t wall = 0;
    int offset = 0;
    double mono = 0;
    std::int64_t wallSeconds() const override { return wall; }
    int utcOffsetSeconds(std::int64_t) const override { return offset; }
    double monotonicSeconds() const override { return mono; }
};

// One claim attempt: where the wall clock is, the zone's offset, and whether the game was started
// anew since the last one (a new run reads the clock afresh; within a run the monotonic clock
// moves with the real time given by `realSince`).
struct Attempt {
    std::int64_t wall;
    int offsetHours = 0;
    bool newRun = true;
    double realSince = 0;
    int coinsPaid;
    int streakAfter;
};

struct Case {
    const char* name;
    std::vector<Attempt> attempts;  // the first one is always the first claim ever
};

class DailyGiftTest : public ::testing::Test {
protected:
    DailyGiftTest() {
        Module::Bind(&store, nullptr);
        GiftClock::setCurrent(&clock);
    }
    ~DailyGiftTest() override {
        GiftClock::setCurrent(nullptr);
        Module::Bind(nullptr, nullptr);
    }
    testing_support::TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
    TestClock clock;
};

const std::int64_t kMorning = utc(2026, 3, 10, 8);  // 08:00 UTC

TEST_F(DailyGiftTest, ClockCases) {
    const std::vector<Case> cases = {
        {"same day", {{kMorning, 0, true, 0, 20, 1}, {kMorning + 14 * kHour, 0, true, 0, 0, 1}}},
        {"next day", {{kMorning, 0, true, 0, 20, 1}, {kMorning + 25 * kHour, 0, true, 0, 30, 2}}},
        {"next date but under 20 hours",
         {{utc(2026, 3, 10, 20), 0, true, 0, 20, 1}, {utc(2026, 3, 11, 7), 0, true, 0, 0, 1}}},
        {"two days later", {{kMorning, 0, true, 0, 20, 1}, {kMorning + 49 * kHour, 0, true, 0, 20, 1}}},
        {"clock back one hour", {{kMorning, 0, true, 0, 20, 1}, {kMorning - kHour, 0, true, 0, 0, 1}}},
        // Back a day, then the clock runs on to the next date: nothing until it has passed the
        // claim by 20 hours on a later date.
        {"clock back one day",
         {{kMorning, 0, true, 0, 20, 1},
          {kMorning - 24 * kHour, 0, true, 0, 0, 1},
          {kMorning + 2 * kHour, 0, true, 0, 0, 1},
          {kMorning + 24 * kHour, 0, true, 0, 30, 2}}},
        // Flying east: a new date after 6 hours pays nothing; once 20 hours have passed it does.
        {"zone change east",
         {{utc(2026, 3, 10, 20), 0, true, 0, 20, 1},
          {utc(2026, 3, 11, 2), 10, true, 0, 0, 1},
          {utc(2026, 3, 11, 16), 10, true, 0, 30, 2}}},
        // Flying west: 21 hours on it is still the claim's date there, so nothing until the next.
        {"zone change west",
         {{utc(2026, 3, 10, 1), 0, true, 0, 20, 1},
          {utc(2026, 3, 10, 22), -5, true, 0, 0, 1},
          {utc(2026, 3, 11, 6), -5, true, 0, 30, 2}}},
        {"leap day",
         {{utc(2028, 2, 28, 10), 0, true, 0, 20, 1},
          {utc(2028, 2, 29, 10), 0, true, 0, 30, 2},
          {utc(2028, 3, 1, 10), 0, true, 0, 40, 3}}},
        // Set back three days within a run and claimed: the monotonic clock keeps the claim's
        // instant true, so putting the clock right again pays nothing twice.
        {"clock jumps back within a run",
         {{kMorning - 72 * kHour, 0, false, 60, 20, 1}, {kMorning + kHour, 0, true, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        // The run before the first attempt started at 08:00 on 10 March, honestly.
        clock.wall = kMorning;
        clock.offset = 0;
        clock.mono = 1000;
        DailyGift::resetRunClock();
        (void)DailyGift::now();
        for (std::size_t i = 0; i < c.attempts.size(); ++i) {
            const Attempt& a = c.attempts[i];
            SCOPED_TRACE("attempt " + std::to_string(i + 1));
            if (a.newRun) DailyGift::resetRunClock();
            clock.mono += a.realSince;
            clock.wall = a.wall;
            clock.offset = a.offsetHours * int(kHour);
            const int before = Module::cr_Coin();
            EXPECT_EQ(DailyGift::today().due, a.coinsPaid > 0);
            DailyGift::claim(nullptr);
            EXPECT_EQ(Module::cr_Coin() - before, a.coinsPaid);
            EXPECT_EQ(DailyGift::load().streak, a.streakAfter);
        }
    }
}

TEST_F(DailyGiftTest, SeventhDayGivesTheItemThenTheStreakStartsAgain) {
    int items = 0;
    const auto giveItem = [&] { return ++items, true; };
    std::vector<int> paid;
    for (int day = 0; day < 8; ++day) {
        clock.wall = kMorning + day * 24 * kHour;
        DailyGift::resetRunClock();
        paid.push_back(DailyGift::claim(giveItem).coins);
    }
    EXPECT_EQ(paid, (std::vector<int>{20, 30, 40, 50, 60, 80, 100, 20}));
    EXPECT_EQ(items, 1);
    EXPECT_EQ(DailyGift::load().streak, 1);
}

TEST_F(DailyGiftTest, TheCoinsAndTheClaimAreOneWrite) {
    clock.wall = kMorning;
    int writes = 0;
    store.afterWrite = [&] { ++writes; };
    DailyGift::claim(nullptr);
    EXPECT_EQ(writes, 1);
    platform::SettingsStore after{folder / "settings.json"};
    EXPECT_EQ(after.getInt("cr_Coin"), 20);
    EXPECT_EQ(after.getInt("daily_gift_streak"), 1);
    EXPECT_EQ(after.getString("daily_gift_last_claim"), std::to_string(kMorning));
}

}  // namespace
