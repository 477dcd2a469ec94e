// Weak references: a handle is a slot index plus a generation, so a destroyed object reads as empty.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

struct RefId {
    std::uint32_t index = 0;  // 0 is the empty id
    std::uint32_t generation = 0;
    constexpr bool operator==(const RefId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Referent;

namespace detail {
// The slot table behind every handle. Main thread only.
class Registry {
public:
    // Inline, since every handle read comes through here.
    static Registry& instance() {
        static Registry r;
        return r;
    }
    RefId add(Referent* r);
    RefId reserve();                   // a slot with no referent yet (used while cloning)
    void bind(RefId id, Referent* r);  // fills a reserved slot
    void remove(RefId id);             // the slot's generation moves on: old handles read as empty
    Referent* resolve(RefId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.ptr : nullptr;
    }
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        Referent* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

// While a template is cloned, handles copied into the clone that point into the template are
// redirected to the clone's own objects (see Engine::instantiate).
struct CloneRemap {
    std::unordered_map<std::uint64_t, RefId> map;  // template id (see key()) -> clone id
    RefId pendingIdentity;                         // the id the next Referent constructed takes
    static std::uint64_t key(RefId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
};
extern thread_local CloneRemap* activeRemap;

inline RefId remapped(RefId id) {
    if (!activeRemap || !id) return id;
    auto it = activeRemap->map.find(CloneRemap::key(id));
    return it != activeRemap->map.end() ? it->second : id;
}
}  // namespace detail

// Anything a handle can point at: scene objects and components.
class Referent {
public:
    Referent();
    Referent(const Referent&);  // a copy is a new thing with its own identity
    Referent& operator=(const Referent&) { return *this; }
    virtual ~Referent();
    RefId refId() const { return id_; }

private:
    RefId id_;
};

// A weak reference to a T. Reads as empty (false, get() == nullptr) once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : id_(p ? static_cast<const Referent*>(p)->refId() : RefId{}) {}
    Handle(T& p) : Handle(&p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& o) : Handle(o.get()) {}
    Handle(const Handle& o) : id_(detail::remapped(o.id_)) {}
    Handle& operator=(const Handle& o) = default;

    T* get() const { return static_cast<T*>(detail::Registry::instance().resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    RefId id() const { return id_; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    RefId id_;
};

}  // namespace platform
