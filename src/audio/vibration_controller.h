// The haptics switch and the gate in front of the haptics plug-in. It sits in the boot scene,
// keeps itself for the whole run and fixes the game's frame rate.
#pragma once

#include "platform/scene/component.h"

namespace audio {

class VibrationController : public platform::ComponentOf<VibrationController> {
public:
    // The settings key of the switch: an int, 1 on (the default), anything else off.
    static constexpr const char* VIBRATION_STATUS = "virbration_status";
    static constexpr int kFrameRate = 60;

    static bool CanVibrate();
    // Stores 1 or 0; switching on readies the plug-in.
    static void CanVibrate(bool value);

    // Each does nothing while the switch is off.
    static void VibratePop();   // 50 ms
    static void VibratePeek();  // 100 ms
    static void Vibrate();      // the system's default vibration

    void OnStart() override;

    const char* typeName() const override { return "VibrationController"; }
};

}  // namespace audio
