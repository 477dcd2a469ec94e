/*
 * Prints a JSON value as indented text while keeping numbers as they were authored where it can.
 * It walks the new value and the earlier one, was, side by side, pairing object members by key and
 * array items by index. Where there is no counterpart, was is null and the value is formatted by
 * itself.
 */
#include "author/authored_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace author {

using platform::Json;

void writeAuthored(const platform::Json& v, const platform::Json* was, const AuthoredStyle& style, std::string& out,
                   int depth) {
    const std::string pad(std::size_t(depth + 1) * 2, ' ');
    const std::string closePad(std::size_t(depth) * 2, ' ');
    auto scalar = [](const Json& e) { return !e.is_object() && !e.is_array(); };
    // Empty objects and arrays skip both branches and are dumped at the end as {} or [].
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += first ? "" : ",\n";
            first = false;
            out += pad + Json(it.key()).dump() + ": ";
            const Json* old = was && was->is_object() && was->contains(it.key()) ? &(*was)[it.key()] : nullptr;
            writeAuthored(it.value(), old, style, out, depth + 1);
        }
        out += "\n" + closePad + "}";
        return;
    }
    if (v.is_array() && !v.empty()) {
        if (style.inlineLists && std::all_of(v.begin(), v.end(), scalar)) {
            std::string line = "[";
            for (std::size_t i = 0; i < v.size(); ++i) line += (i ? ", " : "") + v[i].dump();
            // The limit counts neither the indentation nor the closing bracket.
            if (line.size() < 72) return void(out += line + "]");
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += i ? ",\n" : "";
            out += pad;
            const Json* old = was && was->is_array() && i < was->size() ? &(*was)[i] : nullptr;
            writeAuthored(v[i], old, style, out, depth + 1);
        }
        out += "\n" + closePad + "]";
        return;
    }
    // Only where the whole number fits: a cast past the 64-bit range is undefined (and gave
    // -9223372036854775808 for 10000000000000000000).
    // A number that reads as the same float as the one authored keeps the author's text.
    if (v.is_number_float() && was && was->is_number() && float(was->get<double>()) == float(v.get<double>()))
        return void(out += was->dump());
    // A whole number loses its fraction unless the author wrote one: 3.0 becomes 3 if was is null
    // or an integer, but stays 3.0 if was is 2.5.
    if (v.is_number_float() && (!was || was->is_number_integer())) {
        const double d = v.get<double>();
        if (d == std::floor(d) && d >= -0x1p63 && d < 0x1p63) return void(out += Json(std::int64_t(d)).dump());
        if (d == std::floor(d) && d >= 0 && d < 0x1p64) return void(out += Json(std::uint64_t(d)).dump());
    }
    // Invalid UTF-8 in a string is replaced here instead of throwing.
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace author
