// Floating-point to_chars and from_chars for a C++ library that has them deleted (emscripten
// 3.1.6's): the shortest text that reads back as the same float, and a double read in the C
// locale. Included there alone; elsewhere the standard ones are used.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace platform::compat {

inline std::to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {  // nine digits always round-trip a float
        n = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, std::size_t(n));
    return {first + n, std::errc()};
}

template <class Number>
std::from_chars_result from_chars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_integral_v<Number>) {
        return std::from_chars(first, last, value);
    } else {
        // strtod wants a terminated string and takes leading blanks and a "+", which from_chars
        // does not.
        const std::string text(first, last);
        if (text.empty() || text[0] == ' ' || text[0] == '+' || (text[0] >= '\t' && text[0] <= '\r'))
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        value = Number(read);
        return {first + (end - text.c_str()), std::errc()};
    }
}

}  // namespace platform::compat
