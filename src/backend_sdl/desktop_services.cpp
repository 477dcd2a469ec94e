#include "backend_sdl/desktop_services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/util/atomic_file.h"
#include "platform/util/log.h"
#include "platform/save/settings_store.h"
#include "platform/util/sha256.h"

namespace backend_sdl {

using namespace platform;

namespace {

constexpr std::string_view kSalt = "dressup-stories";
constexpr const char* kKeptIdFile = "device-id";

// Route flags (linux/route.h and linux/ipv6_route.h agree on these).
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;
constexpr unsigned kInterfaceUp = 0x1;  // IFF_UP

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// Each line of the table, split into fields.
template <class Visit>
void eachRoute(std::string_view table, Visit visit) {
    while (!table.empty()) {
        const std::size_t end = std::min(table.find('\n'), table.size());
        visit(fields(table.substr(0, end)));
        table.remove_prefix(std::min(end + 1, table.size()));
    }
}

bool hexNumber(std::string_view text, unsigned long& out) {
    if (text.empty() || text.size() > 8) return false;
    out = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        out = out << 4 | unsigned(digit);
    }
    return true;
}

bool allZeros(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

bool usable(std::string_view flagsHex) {
    unsigned long flags = 0;
    return hexNumber(flagsHex, flags) && (flags & kRouteUp) && !(flags & kRouteReject);
}

// A route can outlive its link for a moment; the interface's own flags say whether it is up.
// When they cannot be read, the route is believed.
bool interfaceUp(const std::string& name) {
    std::istringstream flags(readText(std::filesystem::path("/sys/class/net") / name / "flags"));
    unsigned value = 0;
    if (!(flags >> std::hex >> value)) return true;
    return value & kInterfaceUp;
}

// A machine id is 32 hex digits on one line (machine-id(5)); anything else, such as
// "uninitialized" during first boot, is no id.
std::string idText(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.size() != 32 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {};
    return text;
}

std::string randomId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", unsigned(random()));
        id += part;
    }
    return id;
}

}  // namespace

std::vector<std::string> defaultRouteInterfaces(std::string_view table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
    std::vector<std::string> out;
    eachRoute(table, [&](const std::vector<std::string_view>& f) {
        if (f.size() < 8 || f[0] == "Iface") return;
        if (allZeros(f[1]) && allZeros(f[7]) && usable(f[3])) out.emplace_back(f[0]);
    });
    return out;
}

std::vector<std::string> defaultRouteInterfaces6(std::string_view table) {
    // destination, its prefix length, source, its prefix length, next hop, metric, references,
    // use, flags, interface
    std::vector<std::string> out;
    eachRoute(table, [&](const std::vector<std::string_view>& f) {
        if (f.size() < 10) return;
        if (allZeros(f[0]) && f[0].size() == 32 && allZeros(f[1]) && usable(f[8]) && f[9] != "lo")
            out.emplace_back(f[9]);
    });
    return out;
}

std::string deviceIdFor(std::string_view machineId) {
    Sha256 h;
    h.update(kSalt);
    h.update(":");
    h.update(machineId);
    return toHex(h.finish());
}

DesktopServices::DesktopServices(DesktopOptions options) : options_(std::move(options)) {
    if (options_.dataFolder.empty()) options_.dataFolder = SettingsStore::defaultFolder();
}

DesktopServices::~DesktopServices() {
    reapOpeners();
}

void DesktopServices::reapOpeners() {
    std::erase_if(openers_, [&](const Opener& o) {
        int status = 0;
        const pid_t done = ::waitpid(o.pid, &status, WNOHANG);
        if (done == 0) return false;  // still running
        if (done == o.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            logWarning(options_.opener + " could not open " + quotedUrl(o.url));
        return true;
    });
}

bool DesktopServices::openUrl(std::string_view url) {
    reapOpeners();
    if (std::string problem = urlProblem(url); !problem.empty()) {
        logWarning("not opening " + quotedUrl(url) + ": " + problem);
        return false;
    }
    std::string program = options_.opener;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};

    // Its own process group, so that a Ctrl+C meant for the game leaves the browser alone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (err != 0) {
        logError("cannot open " + quotedUrl(url) + ": cannot start " + program + ": " + std::strerror(err));
        return false;
    }
    openers_.push_back({pid, std::move(address)});
    logInfo("opening " + quotedUrl(url) + " with " + program);
    return true;
}

bool DesktopServices::networkReachable() const {
    if (options_.offline) return false;
    auto anyUp = [](const std::vector<std::string>& interfaces) {
        for (const std::string& name : interfaces)
            if (interfaceUp(name)) return true;
        return false;
    };
    return anyUp(defaultRouteInterfaces(readText("/proc/net/route"))) ||
           anyUp(defaultRouteInterfaces6(readText("/proc/net/ipv6_route")));
}

std::string DesktopServices::deviceId() const {
    if (deviceId_.empty()) deviceId_ = deviceIdFor(machineOrKeptId());
    return deviceId_;
}

// The system's machine id; failing that, one made up on the first run and kept in the data
// folder, so the device id still stays the same from run to run.
std::string DesktopServices::machineOrKeptId() const {
    for (const std::filesystem::path& file : options_.machineIdFiles)
        if (std::string id = idText(readText(file)); !id.empty()) return id;

    // The kept one is ours: a regular file, never read through a link.
    const std::filesystem::path kept = options_.dataFolder / kKeptIdFile;
    std::string keptText;
    if (platform::readStoredFile(kept, keptText, 4096) == 0)
        if (std::string id = idText(std::move(keptText)); !id.empty()) return id;

    std::string id = randomId();
    std::error_code ec;
    std::filesystem::create_directories(options_.dataFolder, ec);
    std::string error;
    if (ec)
        logWarning(options_.dataFolder.string() + ": cannot create the data folder (" + ec.message() +
                   "); the device id will change on the next run");
    else if (!writeFileAtomically(kept, id + "\n", error))
        logWarning(error + "; the device id will change on the next run");
    else
        logInfo("no machine id found; made up a device id and kept it in " + kept.string());
    return id;
}

}  // namespace backend_sdl
