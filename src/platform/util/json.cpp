#include "platform/util/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/compat/number_chars.h"

namespace platform {

namespace {

// The deepest nesting of arrays and objects in `text` (outside strings); stops counting past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

template <class J>
std::optional<J> parseAny(std::string_view text, std::string& error) {
    // Checked before parsing: every reader and writer of a document walks it recursively.
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::exception& e) {
        // Parse errors and numbers out of range of a double (1e400) alike. Drop the library's
        // "[json.exception.parse_error.101] " prefix: authors read these.
        error = e.what();
        if (auto close = error.find("] "); error.starts_with("[json.exception") && close != std::string::npos)
            error.erase(0, close + 2);
        return std::nullopt;
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error) {
    return parseAny<Json>(text, error);
}

std::optional<nlohmann::json> parseJsonUnordered(std::string_view text, std::string& error) {
    return parseAny<nlohmann::json>(text, error);
}

double jsonFloat(float value) {
    char text[32];
    auto written = chars::to_chars(text, text + sizeof text, value);
    double wide = value;
    chars::from_chars(text, written.ptr, wide);
    return wide;
}

Json floatJson(float v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) return static_cast<std::int64_t>(v);
    return jsonFloat(v);
}

namespace {

constexpr std::size_t kInlineWidth = 72;

bool isScalar(const Json& v) {
    return !v.is_object() && !v.is_array();
}

void write(const Json& v, std::string& out, int depth) {
    const std::string pad(std::size_t(depth + 1) * 2, ' ');
    const std::string closePad(std::size_t(depth) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            write(it.value(), out, depth + 1);
        }
        out += "\n" + closePad + "}";
        return;
    }
    if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        bool allScalar = true;
        for (const Json& e : v) allScalar = allScalar && isScalar(e);
        if (allScalar) {
            std::string line = "[";
            for (std::size_t i = 0; i < v.size(); ++i)
                line += (i ? ", " : "") + v[i].dump(-1, ' ', false, Json::error_handler_t::replace);
            line += "]";
            if (line.size() <= kInlineWidth) {
                out += line;
                return;
            }
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            write(v[i], out, depth + 1);
        }
        out += "\n" + closePad + "]";
        return;
    }
    // Broken UTF-8 in a string is written as replacement characters rather than failing the save.
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string writeJson(const Json& value) {
    std::string out;
    write(value, out, 0);
    out += '\n';
    return out;
}

}  // namespace platform
