/*
 * Checks that the stored vibration setting decides whether pulses reach the haptics back end, and
 * what switching it and starting the controller do. The static calls read and write the store that
 * the fixture binds, and the recording back end notes pulses and initialisations separately. Its
 * clear() resets both between steps.
 */
#include "audio/vibration_controller.h"

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"

using namespace audio;
using platform::RecordingHaptics;
using Pulse = RecordingHaptics::Pulse;

namespace {

class VibrationTest : public audio_testing::AudioTest {};

// A missing setting counts as on, while a stored value other than 1 counts as off, even 2.
TEST_F(VibrationTest, OnlyAStoredOneLetsThePulsesThrough) {
    struct Case {
        const char* stored;
        int value;  // written unless `stored` is "absent"
        bool on;
    };
    // The absent case has to come first: each later case writes the key, and nothing removes it
    // again.
    for (Case c : {Case{"absent", 0, true}, Case{"1", 1, true}, Case{"0", 0, false}, Case{"2", 2, false}}) {
        if (std::string(c.stored) != "absent") store.setInt(VibrationController::VIBRATION_STATUS, c.value);
        haptics.clear();
        EXPECT_EQ(VibrationController::CanVibrate(), c.on) << c.stored;
        VibrationController::VibratePop();
        VibrationController::VibratePeek();
        VibrationController::Vibrate();
        const std::vector<RecordingHaptics::Record> expected =
            c.on ? std::vector<RecordingHaptics::Record>{{Pulse::Pop, 50},
                                                         {Pulse::Peek, 100},
                                                         {Pulse::Vibrate, 400}}
                 : std::vector<RecordingHaptics::Record>{};
        EXPECT_EQ(haptics.records(), expected) << c.stored;
        EXPECT_EQ(haptics.initialiseCount(), 0) << "pulses do not initialise";
    }
}

TEST_F(VibrationTest, SwitchingOnStoresOneReadiesThePlugInAndConfirmsWithAPop) {
    store.setInt(VibrationController::VIBRATION_STATUS, 0);
    VibrationController::CanVibrate(true);
    VibrationController::VibratePop();  // as the settings switch does right after
    EXPECT_EQ(store.getInt(VibrationController::VIBRATION_STATUS), 1);
    EXPECT_EQ(haptics.initialiseCount(), 1);
    EXPECT_EQ(haptics.records(), (std::vector<RecordingHaptics::Record>{{Pulse::Pop, 50}}));

    haptics.clear();
    VibrationController::CanVibrate(false);
    VibrationController::VibratePop();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.getInt(VibrationController::VIBRATION_STATUS, -1), 0);
    EXPECT_EQ(haptics.initialiseCount(), 0);
    EXPECT_TRUE(haptics.records().empty());
}

TEST_F(VibrationTest, StartReadiesHapticsWhenOnFixesSixtyFramesAndKeepsTheController) {
    // The stored value doubles as the expected number of initialisations: 1 when on, 0 when off.
    for (int stored : {1, 0}) {
        store.setInt(VibrationController::VIBRATION_STATUS, stored);
        haptics.clear();
        // Reset on each turn, so the 60 below can only come from the controller just started.
        engine.time().targetFrameRate = -1;
        platform::Object& o = engine.createObject("Vibration");
        o.addComponent<VibrationController>();
        run.step();
        EXPECT_EQ(haptics.initialiseCount(), stored) << stored;
        EXPECT_EQ(engine.time().targetFrameRate, 60);
        EXPECT_EQ(o.scene(), &engine.keptScene());
    }
}

}  // namespace
