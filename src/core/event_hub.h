// A broadcast event: handlers in subscription order. Adding and removing swap the whole handler
// list atomically (retried until it takes), and raising calls the list as it was when the raise
// began, so a handler may subscribe or unsubscribe anything while it runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/compat/atomic_shared_ptr.h"  // its library has no atomic<shared_ptr>
#endif

namespace core {

template <class... Args>
class EventHub {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;  // names one subscription, for removing it

    Token add(Handler handler) {
        const Token token = next_.fetch_add(1) + 1;
        auto current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back({token, handler});
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return token;
        }
    }
    void remove(Token token) {
        auto current = list_.load();
        for (;;) {
            if (!current) return;
            auto next = std::make_shared<List>();
            for (const Entry& e : *current)
                if (e.token != token) next->push_back(e);
            if (next->size() == current->size()) return;
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
    // Nothing happens when no handler is subscribed.
    void raise(Args... args) const {
        const auto snapshot = list_.load();
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    std::size_t size() const {
        auto l = list_.load();
        return l ? l->size() : 0;
    }
    void clear() { list_.store(nullptr); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;
#ifdef __EMSCRIPTEN__
    platform::compat::AtomicSharedPtr<const List> list_;
#else
    std::atomic<std::shared_ptr<const List>> list_;
#endif
    std::atomic<Token> next_{0};
};

}  // namespace core
