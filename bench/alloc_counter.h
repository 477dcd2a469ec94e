// Counts heap allocations made through operator new in the benchmark binary.
#pragma once

#include <cstdint>

namespace bench {
std::uint64_t allocationCount();
}
