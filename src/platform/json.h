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

// Two-space indented, one key per line; arrays of a few scalars stay on one line ([0, 0, 1]).
// Ends with a newline. Hand-written content in this style round-trips byte for byte.
std::string writeJson(const Json& value);

}  // namespace platform
