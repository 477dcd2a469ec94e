// The device services in a browser: addresses open in a new tab, reachability is
// navigator.onLine, and the device id is a random one kept in the page's local storage.
#pragma once

#include <string>

#include "platform/device/device_services.h"

namespace backend_web {

class WebServices : public platform::DeviceServices {
public:
    explicit WebServices(std::string appVersion) : version_(std::move(appVersion)) {}

    // Refuses what urlProblem refuses, as the desktop does.
    bool openUrl(std::string_view url) override;
    bool networkReachable() const override;
    std::string deviceId() const override;
    std::string appVersion() const override { return version_; }

private:
    std::string version_;
    mutable std::string id_;
};

}  // namespace backend_web
