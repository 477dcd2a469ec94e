// The ad keys are read from the build's configuration and checked for shape.
#include "services/ad_keys.h"

#include <gtest/gtest.h>

// A bad key does not spoil the others: it is left empty, and its field is added to the problem
// text with "; " between entries.
TEST(AdKeys, WellShapedKeysAreTakenAndABadOneStaysEmptyNamedByFieldOnly) {
    const std::string sdk(86, 'K');
    std::string problems;
    services::AdKeys keys = services::readAdKeys(
        R"({"sdk_key":")" + sdk +
            R"(","app_open_unit":"0123456789abcdef","banner_unit":"0123456789ABCDEF","interstitial_unit":"fedcba9876543210","rewarded_unit":7,"attribution_key":"abcdefghijKLMNOPQR0123"})",
        problems);
    EXPECT_EQ(keys.sdkKey, sdk);
    EXPECT_EQ(keys.appOpenUnit, "0123456789abcdef");
    EXPECT_EQ(keys.interstitialUnit, "fedcba9876543210");
    EXPECT_EQ(keys.bannerUnit, "");  // upper case
    EXPECT_EQ(keys.rewardedUnit, "");
    EXPECT_EQ(keys.attributionKey, "abcdefghijKLMNOPQR0123");
    EXPECT_EQ(problems, "banner_unit is missing or malformed; rewarded_unit is missing or malformed");
    // The rejected banner value begins with 0123, so this shows that the message does not quote
    // it.
    EXPECT_EQ(problems.find("0123"), std::string::npos);

    problems.clear();
    // An unclosed array cannot be parsed, which is reported differently from a missing key.
    keys = services::readAdKeys("[1", problems);
    EXPECT_NE(problems.find("do not read"), std::string::npos);
    // Only the last four characters of a long key are shown, and none of a short one.
    EXPECT_EQ(services::maskedKey(sdk + "wxyz"), "…wxyz");
    EXPECT_EQ(services::maskedKey("short"), "…");
}
