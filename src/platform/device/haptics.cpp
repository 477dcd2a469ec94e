/*
 * Turns haptic calls into log lines: the three pulses pass their name and length through logPulse,
 * so their lines share one shape. No state is kept, so the calls work in any order.
 */
#include "platform/device/haptics.h"

#include <string>

#include "platform/util/log.h"

namespace platform {

namespace {

void logPulse(const char* kind, int milliseconds) {
    logInfo(std::string("haptics: ") + kind + " " + std::to_string(milliseconds) + " ms");
}

}  // namespace

void DesktopHaptics::initialise() {
    logInfo("haptics: initialised (no motor on this machine)");
}

void DesktopHaptics::pop(int milliseconds) {
    logPulse("pop", milliseconds);
}

void DesktopHaptics::peek(int milliseconds) {
    logPulse("peek", milliseconds);
}

void DesktopHaptics::vibrate(int milliseconds) {
    logPulse("vibrate", milliseconds);
}

}  // namespace platform
