/*
 * Checks the JSON reader and writer against fixed text and against the library beneath them.
 * Written text must come back byte for byte, errors must give a place or a reason, and numbers too
 * large or nesting too deep must be refused through the error string. The last test reads a table
 * of good and bad texts with both parseJson and Json::parse and wants the same outcome from each.
 */
#include "platform/util/json.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(JsonWriter, HandWrittenStyleRoundTripsByteForByte) {
    // The layout is part of the test: short number arrays and empty containers stay on one line,
    // arrays of objects or of long strings take a line per element, and the text ends with a
    // newline.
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
    // Columns count from 1: the comma is character 8, and the closing brace that should have been
    // a key is character 9.
    EXPECT_FALSE(parseJson(R"({"a": 1,})", error));
    EXPECT_NE(error.find("line 1, column 9"), std::string::npos) << error;
}

TEST(JsonReader, RefusesWhatNoReaderCouldWalkWithoutThrowing) {
    const std::string deep(20000, '[');
    // Exactly the permitted depth, which must still parse, so the limit is inclusive.
    const std::string allowed = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    struct Case {
        std::string text;
        const char* reason;  // a part of the error
    };
    // The numbers pass the largest double, about 1.8e308. In the last case the outer array adds
    // one level to kMaxJsonDepth nested ones, which is one too many.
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

namespace {
// The same document: the same kinds (an unsigned, a signed and a float number are three), the same
// values, the keys in the same order.
bool same(const Json& a, const Json& b) {
    // The library's == finds 1 and 1.0 equal, so the kinds are compared first.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // With equal sizes the second iterator cannot run past its end in the loop below, which
        // tests only the first.
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !same(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
}  // namespace

// parseJson reads the content's common shapes itself and hands the rest to the library: either
// way the document, or the refusal, is the library's.
TEST(JsonReader, ReadsAsTheLibraryDoes) {
    // The integers sit on both sides of the 64-bit limits: 18446744073709551615 is the largest
    // unsigned value and -9223372036854775808 the smallest signed one, so their neighbours no
    // longer fit an integer kind.
    const char* texts[] = {
        R"({"name": "Card", "active": false, "layer": 5, "z": -0.25, "scale": [1, 1, 1], "none": null})",
        R"( {"a": 1, "b": {"c": [], "d": {}}, "a": 2} )",
        R"([0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([1.5, -2e3, 6E-2, 1e-400, 0.1, 123456789012345678901234567890.5, 5e-324])",
        R"(["tab\tnew\nline \"quoted\" back\\slash \/ \b\f\r", "\u00e9\ud83d\ude00", "caf)"
        "\xc3\xa9\"]",
        "\xef\xbb\xbf{\"bom\": 1}",
        "[true, false, null]\n\r\t ",
        // What the library refuses is refused the same way.
        R"([01])", R"([1.])", R"([.5])", R"([+1])", R"({"a" 1})", R"([1,])", R"(tru)", R"(nulll)", R"([1 2])",
        "[\"a\x01\"]", "[\"\xff\"]", R"(["\x"])", "", "   ", R"({"a": 1e400})", R"([1e999])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string error;
        const std::optional<Json> ours = parseJson(text, error);
        std::optional<Json> theirs;
        try {
            // The library refuses by throwing, which leaves this optional empty, to match the
            // empty result of parseJson.
            theirs = Json::parse(text);
        } catch (const Json::exception&) {
        }
        ASSERT_EQ(bool(ours), bool(theirs)) << error;
        if (ours) EXPECT_TRUE(same(*ours, *theirs)) << ours->dump() << " vs " << theirs->dump();
        else EXPECT_FALSE(error.empty());
    }
}
