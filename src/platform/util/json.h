// JSON for content and saved records. Objects keep their keys in the order written, so a record
// or template written back reads the same as the file it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused: no content or save needs more.
inline constexpr int kMaxJsonDepth = 128;

// Parses `text`; on failure returns nothing and puts a one-line reason (with line and column)
// into `error`. Never throws: a number out of the range of a double and nesting deeper than
// kMaxJsonDepth are failures like any syntax error.
std::optional<Json> parseJson(std::string_view text, std::string& error);
// The same, into objects that keep their keys sorted, not in the order written: for large
// documents whose order does not matter (a save), since adding a key to an ordered object
// searches the keys before it.
std::optional<nlohmann::json> parseJsonUnordered(std::string_view text, std::string& error);

// A float widened through its shortest decimal form: 0.1f becomes 0.1, not 0.10000000149011612,
// and still reads back as the same float. Always a JSON float, so readers can tell it from an int.
double jsonFloat(float value);

// A float as content writes it: whole numbers without a fraction (700), others as jsonFloat (0.8).
Json floatJson(float v);

// Two-space indented, one key per line; arrays of a few scalars stay on one line ([0, 0, 1]).
// Ends with a newline. Hand-written content in this style round-trips byte for byte.
std::string writeJson(const Json& value);

}  // namespace platform
