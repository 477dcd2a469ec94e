/*
 * Turns JSON values into floats, strings, flags, colours and key timings, recording a ContentError
 * instead of stopping when a field is wrong. The field readers look a value up through member,
 * check its type, and on trouble report a path made by fieldPath before returning the fallback or
 * nothing. keyTiming is built from those readers and serves the keys template in the header, which
 * calls it for the keys in list order. The error list belongs to the caller, and its growth also
 * tells one reader that another failed.
 */
#include "platform/assets/content_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/compat/number_chars.h"

namespace platform {

std::string fieldPath(std::string_view parent, std::string_view key) {
    std::string s(parent);
    if (!s.empty()) s += '.';
    s += key;
    return s;
}

std::string indexPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

namespace {
const char* typeWord(const Json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true or false";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

std::string formatNumber(float v) {
    char buf[32];
    auto res = chars::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Takes two digits per channel: 7 characters give i = 0 to 2 and leave alpha at its initial 1,
    // while 9 characters also give i = 3. "#ff8000" becomes 1, 128/255 (about 0.502), 0 and alpha
    // 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void ContentReader::error(std::string field, std::string message) {
    errors_.push_back(ContentError{file_, "", std::move(field), std::move(message)});
}

// Tested on the double, before any narrowing, because converting a double beyond the float range
// is undefined behaviour. 1e39 fails, since the largest float is about 3.4e38.
bool ContentReader::inFloatRange(const Json& number) {
    const double d = number.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max());
}

// The pointer leads into `obj`, so it is good only while `obj` lives unchanged. A value that is
// not an object has no members and gives no error here; callers that want one use expectObject
// first.
const Json* ContentReader::member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

float ContentReader::number(const Json& obj, std::string_view key, std::string_view path, float fallback) {
    const Json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        error(fieldPath(path, key), std::string("expected a number, found ") + typeWord(*v));
        return fallback;
    }
    if (!inFloatRange(*v)) {
        error(fieldPath(path, key), "the number " + v->dump() + " is out of the range of a float");
        return fallback;
    }
    return float(v->get<double>());
}

std::optional<float> ContentReader::requiredNumber(const Json& obj, std::string_view key,
                                                   std::string_view path) {
    if (!member(obj, key)) {
        error(fieldPath(path, key), "missing");
        return std::nullopt;
    }
    // number returns 0 both for a bad field and for an authored 0, so a grown error count is what
    // tells them apart.
    std::size_t before = errorCount();
    float v = number(obj, key, path, 0);
    if (errorCount() != before) return std::nullopt;
    return v;
}

std::optional<std::string> ContentReader::requiredString(const Json& obj, std::string_view key,
                                                         std::string_view path) {
    const Json* v = member(obj, key);
    if (!v) {
        error(fieldPath(path, key), "missing");
        return std::nullopt;
    }
    // The type is checked first because get_ref throws on a value that is not a string.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        error(fieldPath(path, key),
              v->is_string() ? "empty" : std::string("expected a string, found ") + typeWord(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<std::string> ContentReader::optionalString(const Json& obj, std::string_view key,
                                                         std::string_view path) {
    const Json* v = member(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        error(fieldPath(path, key), std::string("expected a string, found ") + typeWord(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

bool ContentReader::boolean(const Json& obj, std::string_view key, std::string_view path, bool fallback) {
    const Json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        error(fieldPath(path, key), std::string("expected true or false, found ") + typeWord(*v));
        return fallback;
    }
    return v->get<bool>();
}

Color ContentReader::color(const Json& obj, std::string_view key, std::string_view path, Color fallback) {
    const Json* v = member(obj, key);
    if (!v) return fallback;
    // A value of the wrong type and a malformed string both end up as an empty optional, so they
    // share one message.
    std::optional<Color> c = v->is_string() ? parseHexColor(v->get_ref<const std::string&>()) : std::nullopt;
    if (!c) {
        error(fieldPath(path, key), "expected a colour as \"#rrggbbaa\"");
        return fallback;
    }
    return *c;
}

bool ContentReader::expectObject(const Json& value, std::string_view path) {
    if (value.is_object()) return true;
    error(std::string(path), std::string("expected an object, found ") + typeWord(value));
    return false;
}

bool ContentReader::expectArray(const Json& value, std::string_view path) {
    if (value.is_array()) return true;
    error(std::string(path), std::string("expected a list, found ") + typeWord(value));
    return false;
}

// The outputs `last` and `time` are written only once the key is accepted. With times 0, 2, 1, 2
// the third key is refused, `last` stays 2, and the fourth still passes.
bool ContentReader::keyTiming(const Json& k, const std::string& path, float& last, float& time,
                              bool& stepped) {
    if (!expectObject(k, path)) return false;
    std::optional<float> t = requiredNumber(k, "time", path);
    if (!t) return false;
    if (*t < 0) {
        error(fieldPath(path, "time"), "negative time " + formatNumber(*t));
        return false;
    }
    // Strictly less, so a key at the same time as the one before is kept. The caller starts `last`
    // at -1, which lets a first key at 0 through.
    if (*t < last) {
        error(fieldPath(path, "time"),
              "keys out of time order (" + formatNumber(*t) + " after " + formatNumber(last) + ")");
        return false;
    }
    // A curve that is unknown or not a string is reported, but the key is still used, as a linear
    // one.
    stepped = false;
    if (auto curve = optionalString(k, "curve", path)) {
        if (*curve == "stepped")
            stepped = true;
        else if (*curve != "linear")
            error(fieldPath(path, "curve"), "unknown curve '" + *curve + "' (linear or stepped)");
    }
    last = time = *t;
    return true;
}

}  // namespace platform
