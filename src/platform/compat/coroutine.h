// For a C++ library that has coroutines only under std::experimental (emscripten 3.1.6's): the
// names the routines use, where C++20 puts them. Included in place of <coroutine> there alone.
#pragma once

#include <experimental/coroutine>

// Its compiler (clang 14) then finds them under std::experimental and warns that this is deprecated;
// the build there turns that warning off (cmake/WebHeaders.cmake).
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
