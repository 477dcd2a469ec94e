/*
 * Helps read saved JSON records so that bad data is reported and the caller can carry on with the
 * values it has. recordText() fetches stored text, parseRecordText() turns text into a JSON
 * object, and wholeNumber(), describeFound() and expected() examine single values and word what
 * was wrong. RecordReader sends problems to the caller's error list if there is one, otherwise to
 * the log. An empty optional means nothing usable was found.
 */
#include "platform/save/record.h"

#include "platform/util/content_error.h"
#include "platform/util/log.h"

namespace platform::detail {

void RecordReader::warn(std::string_view recordName, std::string_view key, const std::string& problem) const {
    // Counted however the problem is reported, so the total is the same with or without an error
    // list.
    if (problems) ++*problems;
    std::string fieldName(recordName);
    if (!key.empty()) fieldName += "." + std::string(key);
    ContentError error{std::string(where), path, fieldName, problem + "; left as it was"};
    if (errors) {
        errors->push_back(std::move(error));
        return;
    }
    std::string text = error.describe();
    if (where.empty()) text.erase(0, 2);  // the ": " after the missing origin
    logWarning(text);
}

void RecordReader::dropped(std::size_t index, const std::string& problem) const {
    if (problems) ++*problems;
    ContentError error{std::string(where), path, "[" + std::to_string(index) + "]",
                       problem + "; this entry is left out, the others kept"};
    if (errors) return errors->push_back(std::move(error));
    std::string text = error.describe();
    if (where.empty()) text.erase(0, 2);
    logWarning(text);
}

std::string describeFound(const Json& value) {
    // Objects and arrays are named by kind alone, as their text could be very long. A scalar's
    // text over 40 bytes is cut to 37 plus three dots. The replace handler keeps dump() from
    // throwing on invalid UTF-8.
    if (value.is_null()) return "null";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    if (value.is_string()) return "a string " + text;
    if (value.is_number()) return "the number " + text;
    return text;  // true, false
}

std::string expected(std::string_view what, const Json& found) {
    return "expected " + std::string(what) + ", found " + describeFound(found);
}

std::optional<WholeNumber> wholeNumber(const Json& value) {
    WholeNumber whole;
    // Must be tested first: is_number_integer() is true for unsigned values as well, and one above
    // the int64 maximum would not survive the signed read.
    if (value.is_number_unsigned()) {
        whole.unsignedValue = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        std::int64_t i = value.get<std::int64_t>();
        whole.negative = i < 0;
        if (whole.negative)
            whole.signedValue = i;
        else
            whole.unsignedValue = std::uint64_t(i);
    } else if (value.is_number_float()) {
        // Content tools write some integers as 3.0; a fraction is a real mistake.
        double d = value.get<double>();
        // 3.0 passes as 3 and 3.5 is refused. The limits keep the casts below defined: -2^63 is
        // the lowest int64 and fits, while 2^64 is one past the highest uint64 and does not.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -0x1p63 || d >= 0x1p64) return std::nullopt;
        whole.negative = d < 0;
        if (whole.negative)
            whole.signedValue = std::int64_t(d);
        else
            whole.unsignedValue = std::uint64_t(d);
    } else {
        return std::nullopt;
    }
    return whole;
}

std::optional<Json> parseRecordText(std::string_view text, std::string_view what,
                                    std::string_view recordName) {
    std::string error;
    std::optional<Json> json = parseJson(text, error);
    std::string start = std::string(what) + ": " + std::string(recordName) + " not read, ";
    if (!json) {
        logError(start + "the text is not JSON: " + error + "; left as it was");
        return std::nullopt;
    }
    // Valid JSON such as [1, 2] or 5 stops here, so a returned value is always an object.
    if (!json->is_object()) {
        logError(start + "the text holds " + describeFound(*json) + ", not an object; left as it was");
        return std::nullopt;
    }
    return json;
}

std::string storeKeyWhat(const SettingsStore& store, std::string_view key) {
    return store.file().string() + ": '" + std::string(key) + "'";
}

std::optional<std::string> recordText(const SettingsStore& store, std::string_view key) {
    switch (store.typeOf(key)) {
        case SettingType::None:
            // An absent key is no error and stays silent. A number under the key gives the same
            // empty result, but is logged.
            return std::nullopt;
        case SettingType::String:
            return store.getString(key);
        case SettingType::Int:
        case SettingType::Float:
            logError(storeKeyWhat(store, key) + ": holds a number, not a saved record; left as it was");
            return std::nullopt;
    }
    return std::nullopt;
}

void keepUnreadable(SettingsStore& store, std::string_view key, const std::string& text) {
    // Tries key.unreadable, then key.unreadable-2, -3 and so on up to the first free name, so no
    // earlier copy is overwritten. Meeting the same text on the way ends the search, which keeps
    // repeated loads of one bad record from piling up copies. The entry under key itself is not
    // touched.
    for (int n = 1;; ++n) {
        std::string aside = std::string(key) + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        if (store.typeOf(aside) == SettingType::String && store.getString(aside) == text)
            return;  // kept before
        if (store.hasKey(aside)) continue;
        store.setString(aside, text);
        logWarning(storeKeyWhat(store, key) + ": the unreadable text is kept under '" + aside + "'");
        return;
    }
}

// One line without indentation. Invalid UTF-8 is replaced, where dump() would throw by default.
std::string compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform::detail
