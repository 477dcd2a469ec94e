// The device services on a Linux desktop: addresses open through xdg-open, reachability from the
// routing table, the device id from the machine id. Main thread only.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device_services.h"

namespace backend_sdl {

struct DesktopOptions {
    std::string appVersion{};
    bool offline = false;  // the --offline switch: the network reads as unreachable
    // Where the system's machine id is looked for, in order.
    std::vector<std::filesystem::path> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
    // Where an id made up for a system without a machine id is kept, as "device-id". Empty: the
    // game's data folder (SettingsStore::defaultFolder).
    std::filesystem::path dataFolder{};
    // The program the addresses are handed to, looked up on PATH.
    std::string opener = "xdg-open";
};

class DesktopServices : public platform::DeviceServices {
public:
    explicit DesktopServices(DesktopOptions options);
    ~DesktopServices() override;

    // Starts the opener on the address without a shell and without waiting for it.
    bool openUrl(std::string_view url) override;
    // Whether some interface that is up has a default route, IPv4 or IPv6. Looks at the routing
    // table only: no traffic, and no promise that a given server answers.
    bool networkReachable() const override;
    // Worked out on first use; see deviceIdFor.
    std::string deviceId() const override;
    std::string appVersion() const override { return options_.appVersion; }

private:
    struct Opener {
        pid_t pid;
        std::string url;
    };
    // Collects openers that have ended, so none is left a zombie, and reports those that failed.
    void reapOpeners();
    std::string machineOrKeptId() const;

    DesktopOptions options_;
    mutable std::string deviceId_;
    std::vector<Opener> openers_;
};

// The interfaces that have a usable default route, from the text of /proc/net/route (IPv4) or
// /proc/net/ipv6_route (IPv6). Routes that reject traffic, and IPv6's on the loopback, don't count.
std::vector<std::string> defaultRouteInterfaces(std::string_view procNetRoute);
std::vector<std::string> defaultRouteInterfaces6(std::string_view procNetIpv6Route);

// What the game is shown for a machine id: a SHA-256 in hex over the id and the game's own salt,
// so the raw id (which other software uses too) never leaves the device and can't be tied back.
std::string deviceIdFor(std::string_view machineId);

}  // namespace backend_sdl
