// What the game asks of the device it runs on: opening an address in the browser (a store page,
// the privacy notice), whether the network is there, an id for this device, and the app's version.
// One set of services is in use per process; headless by default, so tests and tools need no
// desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "platform/util/service_slot.h"

namespace platform {

class HeadlessServices;

class DeviceServices : public ServiceSlot<DeviceServices, HeadlessServices> {
public:
    DeviceServices() = default;
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;
    virtual ~DeviceServices() = default;

    // False when the address is refused (see urlProblem) or could not be handed on.
    virtual bool openUrl(std::string_view url) = 0;
    // Whether the device has a way out to the network at all; says nothing of a given server.
    virtual bool networkReachable() const = 0;
    // The same on every run on this device, and never the device's own raw identifier.
    virtual std::string deviceId() const = 0;
    virtual std::string appVersion() const = 0;

};

// Empty when `url` may be opened, otherwise why not. Only http:// and https:// addresses (the
// scheme in any case) with a host pass, and none with spaces or control characters: an address
// comes from content or settings, and any other scheme could start a program or open a local
// file.
std::string urlProblem(std::string_view url);
// The address in quotes for the log: control characters written as \xNN, a long one cut short.
std::string quotedUrl(std::string_view url);

// Opens nothing and writes down the addresses it was asked to open.
class HeadlessServices : public DeviceServices {
public:
    explicit HeadlessServices(std::string appVersion = "0.0.0") : version_(std::move(appVersion)) {}

    // Refuses what urlProblem refuses, with a warning, as the desktop does.
    bool openUrl(std::string_view url) override;
    bool networkReachable() const override { return !offline_; }
    std::string deviceId() const override { return "headless-device"; }
    std::string appVersion() const override { return version_; }

    void setOffline(bool offline) { offline_ = offline; }
    // The addresses accepted so far, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void clearOpenedUrls() { opened_.clear(); }

private:
    std::string version_;
    bool offline_ = false;
    std::vector<std::string> opened_;
};

}  // namespace platform
