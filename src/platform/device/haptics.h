// The phone's vibration motor, behind the plug-in the game calls: initialise it, then short pulses
// of a given length. One back end is in use per process; by default a desktop one that has no
// motor and writes each pulse to the log, so the game runs the same on a desktop and in tests.
#pragma once

#include <vector>

#include "platform/util/service_slot.h"

namespace platform {

class DesktopHaptics;

class Haptics : public ServiceSlot<Haptics, DesktopHaptics> {
public:
    // The plug-in's own pulses, as long as they are on the phone.
    static constexpr int kPopMilliseconds = 50;
    static constexpr int kPeekMilliseconds = 100;
    // The system's default vibration.
    static constexpr int kVibrateMilliseconds = 400;

    Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;
    virtual ~Haptics() = default;

    // Readies the motor; pulses before it may be dropped by a device. Safe to call again.
    virtual void initialise() = 0;
    // A short, light tap.
    virtual void pop(int milliseconds) = 0;
    // A firmer tap.
    virtual void peek(int milliseconds) = 0;
    // The system's plain vibration.
    virtual void vibrate(int milliseconds) = 0;

};

// No motor: each call is one log line ("haptics: pop 50 ms").
class DesktopHaptics : public Haptics {
public:
    void initialise() override;
    void pop(int milliseconds) override;
    void peek(int milliseconds) override;
    void vibrate(int milliseconds) override;
};

// Writes down what it was asked to do, for tests.
class RecordingHaptics : public Haptics {
public:
    enum class Pulse { Pop, Peek, Vibrate };
    struct Record {
        Pulse pulse;
        int milliseconds;
        bool operator==(const Record&) const = default;
    };

    void initialise() override { ++initialised_; }
    void pop(int milliseconds) override { records_.push_back({Pulse::Pop, milliseconds}); }
    void peek(int milliseconds) override { records_.push_back({Pulse::Peek, milliseconds}); }
    void vibrate(int milliseconds) override { records_.push_back({Pulse::Vibrate, milliseconds}); }

    int initialiseCount() const { return initialised_; }
    const std::vector<Record>& records() const { return records_; }
    void clear() {
        records_.clear();
        initialised_ = 0;
    }

private:
    int initialised_ = 0;
    std::vector<Record> records_;
};

}  // namespace platform
