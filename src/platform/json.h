// JSON for content and saved records. Objects keep their keys in the order written, so a record
// or template written back reads the same as the file it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Parses `text`; on failure returns nothing and puts a one-line reason (with line and column)
// into `error`.
std::optional<Json> parseJson(std::string_view text, std::string& error);

// A float as content writes it: whole numbers without a fraction (700), others by the shortest
// text that reads back as the same float (0.8, not 0.800000011920929).
Json floatJson(float v);

// Two-space indented, one key per line; arrays of a few scalars stay on one line ([0, 0, 1]).
// Ends with a newline. Hand-written content in this style round-trips byte for byte.
std::string writeJson(const Json& value);

}  // namespace platform
