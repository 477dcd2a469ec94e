// Number text for the engine: platform::chars::to_chars and from_chars are the standard ones,
// except under emscripten 3.1.6, whose C++ library has the floating-point ones deleted.
#pragma once

#include <charconv>

#ifdef __EMSCRIPTEN__
#include "platform/compat/float_chars.h"
#endif

namespace platform::chars {
#ifdef __EMSCRIPTEN__
using compat::from_chars;
using compat::to_chars;
#else
using std::from_chars;
using std::to_chars;
#endif
}  // namespace platform::chars
