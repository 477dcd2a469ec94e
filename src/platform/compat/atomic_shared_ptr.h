// std::atomic<std::shared_ptr<T>> for a C++ library that lacks it (emscripten 3.1.6's): the same
// load, store and compare-exchange over the library's atomic shared_ptr functions. Included there
// alone.
#pragma once

#include <memory>

namespace platform::compat {

template <class T>
class AtomicSharedPtr {
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const { return std::atomic_load(&value_); }
    void store(std::shared_ptr<T> value) { std::atomic_store(&value_, std::move(value)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value_;
};

}  // namespace platform::compat
