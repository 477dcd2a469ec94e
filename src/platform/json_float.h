// Floats go into JSON as doubles. Widening 0.1f directly would write 0.10000000149011612; going
// through the float's shortest decimal form writes 0.1, which still reads back as the same float.
#pragma once

#include <charconv>

namespace platform {

inline double jsonFloat(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

}  // namespace platform
