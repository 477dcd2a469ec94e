// Plain records saved as JSON. A record type lists its fields once, in order, and gets toJson and
// fromJson from that list:
//
//   struct ClothData {
//       static constexpr const char* recordName = "ClothData";  // for messages
//       std::string clothId = "0";
//       int clothCoin = 100;
//       CharacterCloth clothType = CharacterCloth::None;
//       static constexpr auto fields() {
//           return std::tuple{field("clothId", &ClothData::clothId), field("clothCoin",
//           &ClothData::clothCoin),
//                             field("clothType", &ClothData::clothType)};
//       }
//   };
//
// A record is one JSON object whose keys are its field names in the listed order. Field types:
//   std::string       a string; null reads as ""
//   bool              true or false
//   int (integral)    an integer; a number with no fraction (3.0) is accepted
//   float, double     a number
//   enum              its integer value
//   std::vector<T>    an array of any of these; when present it replaces the whole list, and
//                     records in it start from their defaults
//   record            a nested object, read into the nested record as it is; null or absent
//                     leaves it as it was (a record never holds a null record)
//
// Reading into an existing record overwrites the fields whose keys are present, leaves the others
// as they were, and ignores keys it does not know. A value of the wrong type leaves its field as it
// was and logs a warning naming the record type, the key and what was found; a list with one bad
// element is left whole.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/save/settings_store.h"

namespace platform {

template <class R, class T>
struct Field {
    std::string_view name;
    T R::*member;
};

template <class R, class T>
constexpr Field<R, T> field(std::string_view name, T R::*member) {
    return {name, member};
}

template <class R>
concept Record = requires {
    { R::recordName } -> std::convertible_to<std::string_view>;
    R::fields();
};

// Keys in the listed order.
template <Record R>
Json toJson(const R& record);

// `where` (a file, a settings key) starts every warning.
template <Record R>
void fromJson(R& record, const Json& json, std::string_view where = {});
// The same, with problems collected in `errors` (authored content) rather than logged, and
// counted in `problems` when given. A list's entry that does not read whole is left out.
template <Record R>
void fromJson(R& record, const Json& json, ContentErrors* errors, std::string_view where, int* problems = nullptr);

// Parses `text` and reads it into `record`. Text that is not a JSON object leaves the record
// exactly as it was, logs an error naming `what` and the parse position, and returns false.
template <Record R>
bool overwriteFromText(R& record, std::string_view text, std::string_view what, int* problems = nullptr);

// Reads the record saved at `key`. An absent key leaves the record and returns false quietly.
// Text that does not read leaves the record and `key` as they are, and a copy of it is kept under
// `<key>.unreadable` (or `.unreadable-2`, `-3`, ... when that holds a different text), so nothing
// a player had is lost; returns false. Text that reads with problems (a field of the wrong type, a
// list entry dropped) is read, and kept aside the same way.
template <Record R>
bool loadRecord(SettingsStore& store, std::string_view key, R& record);

// One line of compact JSON.
template <Record R>
void saveRecord(SettingsStore& store, std::string_view key, const R& record);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool kAlwaysFalse = false;

// Where a record being read sits: the text's origin and the path inside the top record
// ("PageData.clothDatas[2]"; empty for the top record itself).
struct RecordReader {
    std::string_view where;
    std::string path;
    ContentErrors* errors = nullptr;  // when set, problems go here instead of the log
    int* problems = nullptr;          // when set, counts what warn() and dropped() report

    RecordReader nested(std::string_view recordName, std::string_view step) const {
        return {where, (path.empty() ? std::string(recordName) : path) + std::string(step), errors, problems};
    }
    void warn(std::string_view recordName, std::string_view key, const std::string& problem) const;
    // A list's entry that did not read whole, left out so no half-read entry stands for it.
    void dropped(std::size_t index, const std::string& problem) const;
};

std::string describeFound(const Json& value);
std::string expected(std::string_view what, const Json& found);

// A JSON integer, or a number with no fraction, split so that any integral type can check its range.
struct WholeNumber {
    bool negative = false;
    std::int64_t signedValue = 0;     // when negative
    std::uint64_t unsignedValue = 0;  // otherwise
};
std::optional<WholeNumber> wholeNumber(const Json& value);

std::optional<Json> parseRecordText(std::string_view text, std::string_view what,
                                    std::string_view recordName);
std::string storeKeyWhat(const SettingsStore& store, std::string_view key);
std::optional<std::string> recordText(const SettingsStore& store, std::string_view key);
void keepUnreadable(SettingsStore& store, std::string_view key, const std::string& text);
std::string compact(const Json& json);

template <class... F>
constexpr bool uniqueNames(const std::tuple<F...>& fields) {
    std::array<std::string_view, sizeof...(F)> names{};
    std::size_t n = 0;
    std::apply([&](const auto&... f) { ((names[n++] = f.name), ...); }, fields);
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) return false;
        }
    }
    return true;
}

template <class R>
constexpr void checkFields() {
    static_assert(uniqueNames(R::fields()), "a record lists the same field name twice");
}

template <class I>
bool readInteger(I& out, const Json& j, std::string& problem) {
    std::optional<WholeNumber> whole = wholeNumber(j);
    bool fits = false;
    if (whole) {
        fits = whole->negative
                   ? std::is_signed_v<I> && whole->signedValue >= std::int64_t(std::numeric_limits<I>::min())
                   : whole->unsignedValue <= std::uint64_t(std::numeric_limits<I>::max());
    }
    if (!fits) {
        problem = expected(whole ? "an integer from " + std::to_string(std::numeric_limits<I>::min()) +
                                       " to " + std::to_string(std::numeric_limits<I>::max())
                                 : "an integer",
                           j);
        return false;
    }
    out = whole->negative ? I(whole->signedValue) : I(whole->unsignedValue);
    return true;
}

template <Record R>
void readRecord(R& record, const Json& json, const RecordReader& reader);

// Sets `out` when `j` reads as a T; otherwise leaves it and says why in `problem`. `reader` is
// where `out` itself sits, for records inside it.
template <class T>
bool readValue(T& out, const Json& j, const RecordReader& reader, std::string& problem) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = j.get<std::string>();
        } else if (j.is_null()) {
            out.clear();
        } else {
            problem = expected("a string", j);
            return false;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            problem = expected("true or false", j);
            return false;
        }
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!readInteger(raw, j, problem)) return false;
        out = T(raw);
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(out, j, problem);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            problem = expected("a number", j);
            return false;
        }
        double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<T>::max())) {
            problem = expected("a number in the range of a float", j);
            return false;
        }
        out = T(d);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            problem = expected("an array", j);
            return false;
        }
        // An entry that does not read whole is dropped and the others kept: a half-read entry
        // would stand for something made up (a saved item "0" at the default price).
        T fresh;
        fresh.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            int elementProblems = 0;
            RecordReader at{reader.where, reader.path + "[" + std::to_string(i) + "]", reader.errors, &elementProblems};
            std::string why;
            if (!readValue(element, j[i], at, why)) reader.dropped(i, why);
            else if (elementProblems > 0) reader.dropped(i, "a field did not read");
            else fresh.push_back(std::move(element));
        }
        out = std::move(fresh);
    } else if constexpr (Record<T>) {
        if (!j.is_object()) {
            problem = expected("an object", j);
            return false;
        }
        readRecord(out, j, reader);
    } else {
        static_assert(kAlwaysFalse<T>, "this field type cannot be saved in a record");
    }
    return true;
}

template <class T>
Json writeValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return writeValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return std::int64_t(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::uint64_t(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return jsonFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return double(value);
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(writeValue(element));
        return out;
    } else if constexpr (Record<T>) {
        return toJson(value);
    } else {
        static_assert(kAlwaysFalse<T>, "this field type cannot be saved in a record");
    }
}

template <class R, class Owner, class T>
void readField(R& record, const Json& json, const RecordReader& reader, const Field<Owner, T>& f) {
    auto it = json.find(f.name);
    if (it == json.end()) return;
    if constexpr (Record<T>) {
        if (it->is_null()) return;
    }
    std::string problem;
    RecordReader at = Record<T> || IsVector<T>::value
                          ? reader.nested(R::recordName, "." + std::string(f.name))
                          : RecordReader{reader.where, {}, reader.errors};
    if (!readValue(record.*(f.member), *it, at, problem)) reader.warn(R::recordName, f.name, problem);
}

template <Record R>
void readRecord(R& record, const Json& json, const RecordReader& reader) {
    std::apply([&](const auto&... f) { (readField(record, json, reader, f), ...); }, R::fields());
}

}  // namespace detail

template <Record R>
Json toJson(const R& record) {
    detail::checkFields<R>();
    Json out = Json::object();
    std::apply(
        [&](const auto&... f) { ((out[std::string(f.name)] = detail::writeValue(record.*(f.member))), ...); },
        R::fields());
    return out;
}

template <Record R>
void fromJson(R& record, const Json& json, std::string_view where) {
    fromJson(record, json, nullptr, where);
}

template <Record R>
void fromJson(R& record, const Json& json, ContentErrors* errors, std::string_view where, int* problems) {
    detail::checkFields<R>();
    detail::RecordReader reader{where, {}, errors, problems};
    if (!json.is_object()) {
        reader.warn(R::recordName, {}, detail::expected("an object", json));
        return;
    }
    detail::readRecord(record, json, reader);
}

template <Record R>
bool overwriteFromText(R& record, std::string_view text, std::string_view what, int* problems) {
    std::optional<Json> json = detail::parseRecordText(text, what, R::recordName);
    if (!json) return false;
    fromJson(record, *json, nullptr, what, problems);
    return true;
}

template <Record R>
bool loadRecord(SettingsStore& store, std::string_view key, R& record) {
    std::optional<std::string> text = detail::recordText(store, key);
    if (!text) return false;
    int problems = 0;
    const bool read = overwriteFromText(record, *text, detail::storeKeyWhat(store, key), &problems);
    // What did not read goes aside as it was before the next save writes the record without it.
    if (!read || problems > 0) detail::keepUnreadable(store, key, *text);
    return read;
}

template <Record R>
void saveRecord(SettingsStore& store, std::string_view key, const R& record) {
    store.setString(key, detail::compact(toJson(record)));
}

}  // namespace platform
