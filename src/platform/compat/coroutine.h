// For a C++ library that has coroutines only under std::experimental (emscripten 3.1.6's): the
// names the routines use, where C++20 puts them. Included in place of <coroutine> there alone.
#pragma once

#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
