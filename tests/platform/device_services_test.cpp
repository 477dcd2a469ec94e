/*
 * Checks which addresses may be opened, how they are written to the log, and how the headless
 * services behave in place of a real device. The same filter idea runs through the file: a refused
 * address is logged as a warning and is not recorded as opened. The last test covers the shared
 * current services, which must outlive any object chosen for a while.
 */
#include "platform/device/device_services.h"

#include <gtest/gtest.h>

#include "platform/util/log.h"

using namespace platform;

namespace {

TEST(UrlFilter, OpensOnlyWebAddressesWithAHost) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The refused rows cover other schemes, text that looks like a command-line option, a missing
    // host (even with a user or port present), and spaces or control characters at any position.
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/store?id=42#top", true},
        {"HTTPS://Example.COM/Path", true},
        {"Http://example.com", true},
        {"https://user@example.com:8443/x", true},
        {"https://[2001:db8::1]:443/", true},
        {"https://example.com/caf%C3%A9", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:help@example.com", false},
        {"-x", false},
        {"--new-window=https://example.com", false},
        {"", false},
        {"example.com", false},
        {"https:example.com", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http://?q", false},
        {"https://:443/", false},
        {"https://user@/x", false},
        {"https://[]/x", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com\t", false},
        {"https://exa\x7Fmple.com", false},
    };
    // urlProblem returns a description of what is wrong, so an empty result means the address is
    // accepted.
    for (const Case& c : cases) EXPECT_EQ(urlProblem(c.url).empty(), c.accepted) << quotedUrl(c.url);
    EXPECT_FALSE(urlProblem(std::string_view("https://a\0b.com", 15)).empty()) << "a NUL inside";
}

TEST(UrlFilter, LogShowsControlCharactersEscapedAndLongAddressesCut) {
    EXPECT_EQ(quotedUrl("https://x/\r\n"), "'https://x/\\x0D\\x0A'");
    // The address has 1010 characters, yet fewer than 220 are shown. The dots stand after the
    // closing quote, so they can't be mistaken for part of the address.
    const std::string shown = quotedUrl("https://x/" + std::string(1000, 'a'));
    EXPECT_LT(shown.size(), 220u);
    EXPECT_TRUE(shown.ends_with("'..."));
}

TEST(HeadlessServices, RecordsWhatItOpensAndRefusesWhatTheDesktopWould) {
    HeadlessServices services("1.2.3");
    LogCapture log;
    EXPECT_TRUE(services.openUrl("https://example.com/store"));
    EXPECT_FALSE(services.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("file:///etc/passwd", LogLevel::Warning));
    EXPECT_EQ(services.openedUrls(), std::vector<std::string>{"https://example.com/store"});

    EXPECT_TRUE(services.networkReachable());
    services.setOffline(true);
    EXPECT_FALSE(services.networkReachable());
    EXPECT_EQ(services.deviceId(), "headless-device");
    EXPECT_EQ(services.appVersion(), "1.2.3");
}

TEST(HeadlessServices, CurrentFallsBackToTheDefaultWhenTheChosenOnesGo) {
    DeviceServices& fallback = DeviceServices::current();
    EXPECT_EQ(fallback.deviceId(), "headless-device");
    {
        HeadlessServices mine("9.9");
        // Only a pointer is handed over and nothing resets it before the scope ends, so destroying
        // mine must itself bring the default back.
        DeviceServices::setCurrent(&mine);
        EXPECT_EQ(DeviceServices::current().appVersion(), "9.9");
    }
    EXPECT_EQ(&DeviceServices::current(), &fallback);
}

}  // namespace
