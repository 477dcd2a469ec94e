/*
 * Reads and stores the vibration switch through core::Module and passes a buzz on to
 * platform::Haptics only while that switch reads true.
 */
#include "audio/vibration_controller.h"

#include "core/module.h"
#include "platform/scene/engine.h"
#include "platform/device/haptics.h"

namespace audio {

using platform::Haptics;

bool VibrationController::CanVibrate() {
    return core::Module::GetBool(VIBRATION_STATUS, true);
}

void VibrationController::CanVibrate(bool value) {
    core::Module::SetBool(VIBRATION_STATUS, value);
    // With the switch off at start, OnStart does not ready the haptics, so switching on later has
    // to do it before the first buzz.
    if (value) Haptics::current().initialise();
}

void VibrationController::VibratePop() {
    if (CanVibrate()) Haptics::current().pop(Haptics::kPopMilliseconds);
}

void VibrationController::VibratePeek() {
    if (CanVibrate()) Haptics::current().peek(Haptics::kPeekMilliseconds);
}

void VibrationController::Vibrate() {
    if (CanVibrate()) Haptics::current().vibrate(Haptics::kVibrateMilliseconds);
}

void VibrationController::OnStart() {
    if (CanVibrate()) Haptics::current().initialise();
    engine().time().targetFrameRate = kFrameRate;
    engine().keepAcrossScenes(object());
}

}  // namespace audio
