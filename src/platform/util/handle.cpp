/*
 * Gives each Referent an id in a shared slot table and retires that id on destruction.
 * Construction either adds a new slot or binds one reserved earlier; destruction bumps the slot's
 * generation, so ids still held elsewhere stop matching.
 */
#include "platform/util/handle.h"

#include "platform/util/slot_pool.h"

namespace platform {
namespace detail {

thread_local CloneRemap* activeRemap = nullptr;

RefId Registry::reserve() {
    const std::uint32_t index = takeSlot(slots_, free_);
    ++live_;
    return {index, slots_[index].generation};
}

RefId Registry::add(Referent* r) {
    RefId id = reserve();
    slots_[id.index].ptr = r;
    return id;
}

// A stale id is ignored, and so is the empty one: slot 0 has generation 1, not 0.
void Registry::bind(RefId id, Referent* r) {
    if (id.index < slots_.size() && slots_[id.index].generation == id.generation) slots_[id.index].ptr = r;
}

void Registry::remove(RefId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.ptr = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // wrapped: never hand out generation 0
    free_.push_back(id.index);
    --live_;
}

}  // namespace detail

Referent::Referent() {
    auto* remap = detail::activeRemap;
    if (remap && remap->pendingIdentity) {
        id_ = remap->pendingIdentity;
        // Cleared at once, so a Referent constructed after this one gets its own slot.
        remap->pendingIdentity = {};
        detail::Registry::instance().bind(id_, this);
    } else {
        id_ = detail::Registry::instance().add(this);
    }
}

// Delegates instead of copying id_, since two objects sharing an id would retire each other's
// slot.
Referent::Referent(const Referent&) : Referent() {}

Referent::~Referent() {
    detail::Registry::instance().remove(id_);
}

}  // namespace platform
