// A benchmark that cannot run on this machine (no display, no renderer of the kind) skips with its
// reason; any other SkipWithError is a failure, and the benchmark binary exits non-zero for it.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace bench {

inline constexpr std::string_view kSkipped = "skipped: ";

inline void skip(benchmark::State& state, std::string_view reason) {
    state.SkipWithError((std::string(kSkipped) + std::string(reason)).c_str());
}

inline bool isSkip(std::string_view message) {
    return message.substr(0, kSkipped.size()) == kSkipped;
}

}  // namespace bench
