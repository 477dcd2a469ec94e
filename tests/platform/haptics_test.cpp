#include "platform/device/haptics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/util/log.h"

using namespace platform;

namespace {

TEST(Haptics, TheDesktopWritesEachPulseWithItsLengthAndARecorderTakesOverWhileItLives) {
    LogCapture log;
    Haptics::current().pop(Haptics::kPopMilliseconds);
    Haptics::current().peek(Haptics::kPeekMilliseconds);
    Haptics::current().vibrate(Haptics::kVibrateMilliseconds);
    EXPECT_TRUE(log.contains("haptics: pop 50 ms"));
    EXPECT_TRUE(log.contains("haptics: peek 100 ms"));
    EXPECT_TRUE(log.contains("haptics: vibrate 400 ms"));

    log.clear();
    {
        auto recorder = std::make_unique<RecordingHaptics>();
        Haptics::setCurrent(recorder.get());
        Haptics::current().initialise();
        Haptics::current().pop(50);
        EXPECT_EQ(recorder->initialiseCount(), 1);
        EXPECT_EQ(recorder->records(),
                  (std::vector<RecordingHaptics::Record>{{RecordingHaptics::Pulse::Pop, 50}}));
        EXPECT_TRUE(log.lines().empty());
    }
    Haptics::current().peek(100);  // the recorder is gone: back to the desktop
    EXPECT_TRUE(log.contains("haptics: peek 100 ms"));
}

}  // namespace
