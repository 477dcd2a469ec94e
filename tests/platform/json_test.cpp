#include "platform/json.h"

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
