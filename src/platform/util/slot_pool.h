// Slot tables with a free list: handles, routines and tweens keep their entries in one, and name
// an entry by its index and a generation that moves on when the slot is reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Slots in blocks of `kBlock`: a slot never moves when more are added (callbacks may add while one
// is in use), and neighbours share a block, so a pass over them in index order reads memory in order.
template <class T, std::size_t kBlock = 64>
class BlockSlots {
public:
    BlockSlots() { emplace_back(); }  // slot 0 stays empty
    T& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const T& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    std::size_t size() const { return size_; }
    void emplace_back() {
        if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
        ++size_;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace platform::detail
