#include "platform/util/json.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(JsonWriter, HandWrittenStyleRoundTripsByteForByte) {
    const std::string text = R"({
  "name": "Card",
  "position": [0, -120.5, 0],
  "empty": {},
  "none": [],
  "components": [
    {
      "type": "Image",
      "sprite": "_Icons/01.Character/Dress/dress-1",
      "color": "#ffd1e0ff"
    }
  ],
  "long": [
    "one long enough string",
    "another long enough string",
    "and a third to pass the width"
  ]
}
)";
    std::string error;
    auto json = parseJson(text, error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(writeJson(*json), text);
    EXPECT_EQ(json->begin().key(), "name") << "keys keep their written order";
}

TEST(JsonWriter, ParseErrorsSayWhere) {
    std::string error;
    EXPECT_FALSE(parseJson(R"({"a": 1,})", error));
    EXPECT_NE(error.find("line 1, column 9"), std::string::npos) << error;
}

TEST(JsonReader, RefusesWhatNoReaderCouldWalkWithoutThrowing) {
    const std::string deep(20000, '[');
    const std::string allowed = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    struct Case {
        std::string text;
        const char* reason;  // a part of the error
    };
    const Case cases[] = {
        {R"({"cr_Coin": 1e400})", "number overflow"},
        {"[" + std::string("-1e999") + "]", "number overflow"},
        {deep + std::string(20000, ']'), "nested deeper than"},
        {"[\"[[[[\", " + std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']') + "]", "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(parseJson(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(parseJson(allowed, error)) << error;
    EXPECT_TRUE(parseJson(R"(["[[[[[[[[[[[[[[", "\\\"[[["])", error)) << "brackets in strings are text: " << error;
}
