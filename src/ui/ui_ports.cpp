/*
 * Forwards the interface's advertising and analytics requests to the service bound to the matching
 * port. Each call looks its port up afresh, so a service bound or released while the game runs is
 * taken into account.
 */
#include "ui/ui_ports.h"

#include "platform/util/log.h"

namespace ui {

void showInterstitialAtPosition(core::InterstitialPosition position, std::function<void()> onClose) {
    if (AdRequests* ads = AdRequests::port.get())
        ads->ShowInterstitialAtPosition(position, std::move(onClose));
    else if (onClose)
        onClose();
}

void showRewardedAd(std::function<void()> callback, const std::string& source) {
    // With no service bound the callback goes uncalled, so a caller must not rely on it to finish
    // its own work.
    if (AdRequests* ads = AdRequests::port.get())
        ads->ShowRewardedAd(std::move(callback), source);
    else
        platform::logInfo("Rewarded ad is not ready yet. (" + source + ")");
}

void showBanner() {
    if (AdRequests* ads = AdRequests::port.get()) ads->ShowBanner();
}

void sendEventCompleteLevel(int lv) {
    if (AdRequests* ads = AdRequests::port.get()) ads->SendEventCompleteLevel(lv);
}

void logClickSetting() {
    if (ServiceReports* services = ServiceReports::port.get()) services->LogEvent_ClickSetting();
}

// For example, "A1B2C3D4-E5F6-7890" becomes "a1b2c3d4-e5f6"; digits and hyphens pass unchanged.
std::string testDeviceKey(const std::string& deviceId) {
    std::string key = deviceId.substr(0, 13);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

bool isTestDevice(const std::string& deviceId) {
    ServiceReports* services = ServiceReports::port.get();
    return services && services->IsTestDevice(testDeviceKey(deviceId));
}

}  // namespace ui
