/*
 * Checks how the desktop finds its default network routes, identifies the device and opens web
 * addresses. The route parsers take the text of the tables, so those tests don't depend on the
 * machine's network. The device id and opener tests work on real files in a temporary folder,
 * passed in through DesktopOptions. Building a second DesktopServices on the same folder stands
 * for the next run of the program.
 */
#include "backend_sdl/desktop_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/util/log.h"
#include "platform/util/sha256.h"
#include "support/temp_folder.h"

using namespace platform;
using backend_sdl::DesktopOptions;
using backend_sdl::DesktopServices;

namespace {

using Names = std::vector<std::string>;

TEST(DefaultRoute, FromTheIpv4Table) {
    const char* header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* rows;
        // Compared as a list, so the order counts: two default routes come out in the order of
        // their rows.
        Names interfaces;
    };
    // A row counts when destination and mask are both zero and its hex flags hold the up bit (1)
    // but not the reject bit (200). So 0003 passes, 0002 is not up, and 0201 is up but rejects.
    // The mask has to be read as well: the row with 00000080 has a zero destination too.
    const Case cases[] = {
        // A default route through a gateway, and the local network beside it.
        {"eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
         "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         {"eth0"}},
        {"wlan0\t0000A8C0\t00000000\t0001\t0\t0\t600\t0000FFFF\t0\t0\t0\n", {}},     // local only
        {"tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", {"tun0"}},  // no gateway needed
        {"eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", {}},      // not up
        {"eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", {}},        // rejects
        {"eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000080\t0\t0\t0\n", {}},  // half of it, not default
        {"eth0\t00000000\t0102A8C0\n", {}},                                      // cut short
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend_sdl::defaultRouteInterfaces(std::string(header) + c.rows), c.interfaces) << c.rows;
    // Without the header line, and with two defaults.
    EXPECT_EQ(backend_sdl::defaultRouteInterfaces("eth0 00000000 0102A8C0 0003 0 0 100 00000000 0 0 0\n"
                                                  "wlan0 00000000 0101A8C0 0003 0 0 600 00000000 0 0 0"),
              (Names{"eth0", "wlan0"}));
}

TEST(DefaultRoute, FromTheIpv6Table) {
    const std::string zeros(32, '0');
    // The prefix length is in hex, so "40" is 64 bits. Destination and prefix must both be zero
    // for a default route; the cases break one at a time.
    auto row = [&](const std::string& destination, const char* prefix, const char* flags, const char* iface) {
        return destination + " " + prefix + " " + zeros + " 00 fe800000000000000000000000000001 00000400 " +
               "00000001 00000000 " + flags + "     " + iface + "\n";
    };
    struct Case {
        std::string rows;
        Names interfaces;
    };
    // The second loopback row is up and doesn't reject, so flags alone can't rule it out; the
    // interface has to.
    const Case cases[] = {
        {row(zeros, "00", "00450003", "wlan0"), {"wlan0"}},
        // The kernel's own unreachable default on the loopback.
        {row(zeros, "00", "00200200", "lo"), {}},
        {row(zeros, "00", "00000001", "lo"), {}},
        {row("fe800000000000000000000000000000", "40", "00000001", "wlan0"), {}},
        {row(zeros, "40", "00000001", "wlan0"), {}},
        {row(zeros, "00", "00000002", "wlan0"), {}},
        {row(zeros, "00", "00200200", "lo") + row(zeros, "00", "00450003", "eth1"), {"eth1"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend_sdl::defaultRouteInterfaces6(c.rows), c.interfaces) << c.rows;
}

TEST(DesktopServices, OfflineSwitchAndVersion) {
    // The switch has to win over the real routes, or the result would depend on the machine
    // running the test.
    DesktopServices services({.appVersion = "0.1.0", .offline = true});
    EXPECT_FALSE(services.networkReachable());
    EXPECT_EQ(services.appVersion(), "0.1.0");
}

class DeviceIdTest : public ::testing::Test {
protected:
    // The machine id files are tried in the order given. The data folder is only named here, not
    // created, so the service has to make it before it can keep an id.
    DesktopOptions options(std::vector<std::filesystem::path> machineIds) {
        return {
            .appVersion = "0.1.0", .machineIdFiles = std::move(machineIds), .dataFolder = folder / "data"};
    }
    std::filesystem::path machineId(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the path is returned.
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    static bool isHexDigest(const std::string& s) {
        return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
    }

    testing_support::TempFolder folder;
};

TEST_F(DeviceIdTest, StableHashOfTheMachineIdThatNeverShowsIt) {
    const std::string raw = "4c4c4544004a5a10804bb4c04f4d4a32";
    // The newline is part of the file but not of the id: the result must equal deviceIdFor(raw),
    // which is given none.
    const auto file = machineId("machine-id", raw + "\n");
    const std::string id = DesktopServices(options({file})).deviceId();
    EXPECT_TRUE(isHexDigest(id)) << id;
    EXPECT_EQ(id, DesktopServices(options({file})).deviceId());
    EXPECT_EQ(id, backend_sdl::deviceIdFor(raw));
    EXPECT_EQ(id.find(raw), std::string::npos);
    EXPECT_NE(id, platform::sha256Hex(raw)) << "salted";
    // Differs from raw in the last digit alone.
    EXPECT_NE(id, backend_sdl::deviceIdFor("4c4c4544004a5a10804bb4c04f4d4a33"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "device-id"))
        << "nothing kept when there is an id";

    // The first file that holds an id counts; one that holds something else is skipped.
    const auto uninitialised = machineId("etc-machine-id", "uninitialized\n");
    // A missing file and one with unusable text come first, and neither may stop the search or
    // change the id.
    EXPECT_EQ(DesktopServices(options({folder / "none", uninitialised, file})).deviceId(), id);
}

TEST_F(DeviceIdTest, WithoutAMachineIdOneIsMadeUpAndKept) {
    LogCapture log;
    const std::string id = DesktopServices(options({folder / "none"})).deviceId();
    EXPECT_TRUE(isHexDigest(id)) << id;
    const auto kept = folder / "data" / "device-id";
    ASSERT_TRUE(std::filesystem::exists(kept));
    // The second run must read the kept file; making up another id would give a different hash.
    EXPECT_EQ(DesktopServices(options({folder / "none"})).deviceId(), id);

    std::ifstream in(kept);
    std::string raw;
    in >> raw;
    // As long as the machine id in the test above, so both kinds go through the same hashing.
    EXPECT_EQ(raw.size(), 32u);
    EXPECT_EQ(id, backend_sdl::deviceIdFor(raw)) << "the kept id is hashed like a machine id";
    EXPECT_FALSE(log.contains("", LogLevel::Warning));

    // Where nothing can be kept, there is still an id, and a warning that it won't last.
    std::ofstream(folder / "plain-file") << "x";
    DesktopOptions stuck = options({});
    // A folder can't be created beneath a regular file, whatever rights the test runs with, so
    // keeping the id is sure to fail.
    stuck.dataFolder = folder / "plain-file" / "data";
    EXPECT_TRUE(isHexDigest(DesktopServices(stuck).deviceId()));
    EXPECT_TRUE(log.contains("change on the next run", LogLevel::Warning));
}

class OpenUrlTest : public ::testing::Test {
protected:
    // An opener that writes down the arguments it was given, one a line.
    std::string recordingOpener() {
        const auto script = folder / "opener";
        // Writes the argument count, then each argument on its own line, to a file named after the
        // script itself. It appends, so a second launch would add to the record instead of hiding
        // the first.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.args\"\n";
        // A newly written file isn't executable, and the opener has to be started as a program.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
    // What the opener wrote, once it has (it is not waited for).
    std::string openerArgs() {
        const auto file = folder / "opener.args";
        // Waits up to about 5 seconds, 500 rounds of 10 ms. A missing or still empty file reads as
        // empty text, which doesn't end in a newline, so the loop goes round again.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().ends_with('\n')) return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(the opener never ran)";
    }

    testing_support::TempFolder folder;
};

TEST_F(OpenUrlTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    LogCapture log;
    DesktopServices services({.appVersion = "0.1.0", .opener = recordingOpener()});
    EXPECT_FALSE(services.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("file:///etc/passwd", LogLevel::Warning));

    // A shell would split this address at the & and ; and run the touch, creating "pwned". ${IFS}
    // stands in for the space, so the address itself holds none.
    const std::string url =
        "https://example.com/store?a=1&b=$(touch${IFS}" + (folder / "pwned").string() + ");c='x'|cat";
    EXPECT_TRUE(services.openUrl(url));
    // The leading 1 is the argument count: the address arrived whole, not in pieces.
    EXPECT_EQ(openerArgs(), "1\n" + url + "\n") << "only the accepted address, untouched";
    // Only tells something after openerArgs() has waited; before that the opener might not have
    // run yet.
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_TRUE(log.contains("example.com/store", LogLevel::Info));
}

TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsAnError) {
    LogCapture log;
    DesktopServices services({.appVersion = "0.1.0", .opener = (folder / "no-such-opener").string()});
    // The opener isn't waited for, yet a failure to start it must be known by the time openUrl
    // returns.
    EXPECT_FALSE(services.openUrl("https://example.com"));
    EXPECT_TRUE(log.contains("no-such-opener", LogLevel::Error));
}

}  // namespace
