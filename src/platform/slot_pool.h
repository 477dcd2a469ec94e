// Slot tables with a free list: handles, routines and tweens keep their entries in one, and name
// an entry by its index and a generation that moves on when the slot is reused.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::detail {

// A free slot's index: a released one if any, else a new default-built slot at the end.
template <class Slots>
std::uint32_t takeSlot(Slots& slots, std::vector<std::uint32_t>& free) {
    if (!free.empty()) {
        const std::uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    slots.emplace_back();
    return std::uint32_t(slots.size() - 1);
}

}  // namespace platform::detail
