/*
 * Checks which input scripts a run will take. Each bad case is parsed as JSON and handed to
 * InputScript::fromJson, which must report one error at the expected field and keep no actions.
 * Generated scripts go just over the limits on totals, and a last test plays a drag that is still
 * allowed.
 */
#include "platform/device/input_script.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct BadScript {
    const char* name;
    std::string json;
    // Compared whole, index included, while the message below needs to match only in part.
    const char* field;    // where the error points
    const char* message;  // a part of it
};

// GoogleTest finds this overload by argument type and prints the name in place of the struct's
// contents.
void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.name;
}

// `n` drags of a minute each, all at once.
std::string manyDrags(std::size_t n) {
    // Each drag keeps to the 60 seconds one action may last, so only the sum can be refused: 61
    // drags make 61 * 60 = 3660 seconds, one minute over the hour.
    std::string text = R"({"actions": [)";
    for (std::size_t i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"at": 0, "drag": [[1, 1], [9, 9]], "seconds": 60})";
    return text + "]}";
}

std::string manyTaps(std::size_t n) {
    std::string text = R"({"actions": [)";
    for (std::size_t i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"at": 1, "tap": [1, 1]})";
    return text + "]}";
}

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// A script asks for nothing a run cannot give: each of these is refused before the run.
TEST_P(BadScripts, AreRefusedNamingTheActionAndField) {
    const BadScript& bad = GetParam();
    std::string why;
    auto json = parseJson(bad.json, why);
    ASSERT_TRUE(json) << why;
    ContentErrors errors;
    InputScript script = InputScript::fromJson(*json, "s.replay.json", errors);
    // An ASSERT, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, bad.field) << errors[0].describe();
    EXPECT_NE(errors[0].message.find(bad.message), std::string::npos) << errors[0].describe();
    // In the two generated cases each action is fine by itself, so an empty list shows that the
    // whole script is refused, not cut down to the limit.
    EXPECT_TRUE(script.actions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(
        BadScript{"EndlessDrag", R"({"actions": [{"at": 0, "drag": [[0, 0], [9, 9]], "seconds": 1e7}]})",
                  "actions[0].seconds", "at most 60 seconds"},
        BadScript{"SecondsAsText", R"({"actions": [{"at": 0, "drag": [[0, 0], [9, 9]], "seconds": "x"}]})",
                  "actions[0].seconds", "expected a number"},
        BadScript{"FarPoint", R"({"actions": [{"at": 0, "tap": [1e300, 5]}]})", "actions[0].tap",
                  "points within"},
        BadScript{"FarDragPoint", R"({"actions": [{"at": 0, "drag": [[0, 0], [0, -5000]]}]})", "actions[0].drag",
                  "points within"},
        BadScript{"TooManyActions", manyTaps(100001), "actions", "more than 100000 actions"},
        BadScript{"DragsOfMoreThanAnHourInAll", manyDrags(61), "actions", "drags of 3660 seconds in all"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, ADragAtTheBoundsStillPlays) {
    std::string why;
    auto json = parseJson(R"({"actions": [{"at": 0, "drag": [[-1080, -1080], [2160, 3000]], "seconds": 60}]})", why);
    ContentErrors errors;
    InputScript script = InputScript::fromJson(*json, "s.replay.json", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(script.actions().size(), 1u);
    // The limit itself is allowed: 60 seconds plays, and negative coordinates do too.
    EXPECT_EQ(script.actions()[0].seconds, 60);
}

}  // namespace
