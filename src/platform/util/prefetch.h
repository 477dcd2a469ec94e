// A hint to start reading memory that a loop will reach a few steps on, so a pass over many
// objects scattered on the heap waits for one miss at a time less often. Never changes results.
#pragma once

#include <cstddef>

namespace platform {

// Asks for the `lines` cache lines from `p` on (for reading).
inline void prefetch(const void* p, std::size_t lines = 1) {
#if defined(__GNUC__) || defined(__clang__)
    const char* c = static_cast<const char*>(p);
    for (std::size_t i = 0; i < lines; ++i) __builtin_prefetch(c + 64 * i);
#else
    (void)p, (void)lines;
#endif
}

}  // namespace platform
