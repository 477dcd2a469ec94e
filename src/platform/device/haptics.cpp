#include "platform/device/haptics.h"

#include <string>

#include "platform/util/log.h"

namespace platform {

namespace {

Haptics* currentHaptics = nullptr;

Haptics& defaultHaptics() {
    static DesktopHaptics haptics;
    return haptics;
}

void logPulse(const char* kind, int milliseconds) {
    logInfo(std::string("haptics: ") + kind + " " + std::to_string(milliseconds) + " ms");
}

}  // namespace

Haptics::~Haptics() {
    if (currentHaptics == this) currentHaptics = nullptr;
}

Haptics& Haptics::current() {
    return currentHaptics ? *currentHaptics : defaultHaptics();
}

void Haptics::setCurrent(Haptics* haptics) {
    currentHaptics = haptics;
}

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
