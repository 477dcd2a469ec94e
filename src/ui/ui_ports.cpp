#include "ui/ui_ports.h"

#include "platform/log.h"

namespace ui {

void showInterstitialAtPosition(core::InterstitialPosition position, std::function<void()> onClose) {
    if (AdRequests* ads = AdRequests::port.get())
        ads->ShowInterstitialAtPosition(position, std::move(onClose));
    else if (onClose)
        onClose();
}

void showRewardedAd(std::function<void()> callback, const std::string& source) {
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

}  // namespace ui
