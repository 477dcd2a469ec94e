#include "platform/device/haptics.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// The pulses go to the back end in use: a recorder while it lives, and the desktop's (no motor)
// before it and after it has gone.
TEST(Haptics, PulsesGoToTheBackEndInUseAndTheDesktopsIsThereWhenNoneIs) {
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::current()), nullptr);
    {
        auto recorder = std::make_unique<RecordingHaptics>();
        Haptics::setCurrent(recorder.get());
        Haptics::current().initialise();
        Haptics::current().pop(Haptics::kPopMilliseconds);
        Haptics::current().peek(Haptics::kPeekMilliseconds);
        Haptics::current().vibrate(Haptics::kVibrateMilliseconds);
        EXPECT_EQ(recorder->initialiseCount(), 1);
        using R = RecordingHaptics::Record;
        using P = RecordingHaptics::Pulse;
        EXPECT_EQ(recorder->records(), (std::vector<R>{{P::Pop, 50}, {P::Peek, 100}, {P::Vibrate, 400}}));
    }
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::current()), nullptr);
}

}  // namespace
