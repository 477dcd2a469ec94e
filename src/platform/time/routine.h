// Timed routines: C++20 coroutines owned by a component and resumed once per frame by the engine.
//
//   Routine HandCtrl::IDropItem() {
//       isBlock = true;
//       co_await waitUntil([this] { return !blockLevel(); });
//       co_await waitSeconds(0.333f);
//   }
//
// A routine runs at once when started, up to its first wait. It never resumes in the frame it
// suspended in. Stopping a routine destroys its frame; a routine that stops itself (directly or by
// deactivating its object) runs on to its next wait and is then destroyed, never resumed.
#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/compat/coroutine.h"  // its library has only <experimental/coroutine>
#else
#include <coroutine>
#endif
#include <cstdint>
#include <utility>

#include "platform/util/handle.h"

namespace platform {

class Routines;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, NextFrame, GameTime, RealTime, Condition, Routine };
    Kind kind = Kind::None;
    double until = 0;                                       // GameTime / RealTime: the clock value to reach
    bool (*test)(void*) = nullptr;                          // Condition: resumes when test(context) is true
    void* context = nullptr;                                // Condition: the awaiter in the routine's frame
    std::uint32_t routineIndex = 0, routineGeneration = 0;  // Routine: the one waited for
};

// The return type of a routine function. Hand it to Component::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }
    Coroutine release() { return std::exchange(h_, {}); }
    // False for a routine made empty (a step with nothing to play); starting one does nothing.
    explicit operator bool() const { return bool(h_); }

private:
    explicit Routine(Coroutine h) : h_(h) {}
    Coroutine h_;
};

// Names a started routine. Reads as false once the routine has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    bool operator==(const RoutineHandle&) const = default;

    // Lets a routine wait for another: `co_await child;`
    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Coroutine h) const {
        h.promise().wait = {RoutineWait::Kind::Routine, 0, nullptr, nullptr, index_, generation_};
    }
    void await_resume() const {}

private:
    friend class Routines;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0, generation_ = 0;
};

namespace detail {
struct SimpleWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine h) const { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
double gameClock();
double realClock();

template <class F, bool Want>
struct ConditionWait {
    F test;
    bool await_ready() { return false; }
    void await_suspend(Routine::Coroutine h) {
        h.promise().wait = {RoutineWait::Kind::Condition, 0, &call, this, 0, 0};
    }
    void await_resume() const noexcept {}
    static bool call(void* self) { return bool(static_cast<ConditionWait*>(self)->test()) == Want; }
};
}  // namespace detail

// Waits `seconds` of game time (scaled by the game-speed factor).
inline detail::SimpleWait waitSeconds(double seconds) {
    return {{RoutineWait::Kind::GameTime, detail::gameClock() + seconds}};
}
// Waits `seconds` of real time (the speed factor does not change it).
inline detail::SimpleWait waitRealSeconds(double seconds) {
    return {{RoutineWait::Kind::RealTime, detail::realClock() + seconds}};
}
// Waits until the next frame.
inline detail::SimpleWait nextFrame() {
    return {{RoutineWait::Kind::NextFrame}};
}
// Waits until `test()` is true; checked once per frame, from the next frame on.
template <class F>
detail::ConditionWait<F, true> waitUntil(F test) {
    return {std::move(test)};
}
// Waits while `test()` is true.
template <class F>
detail::ConditionWait<F, false> waitWhile(F test) {
    return {std::move(test)};
}

// The scheduler behind every component's routines; the engine owns one.
class Routines {
public:
    Routines() = default;
    Routines(const Routines&) = delete;
    ~Routines();

    // Runs `routine` at once up to its first wait; it then belongs to `owner`.
    RoutineHandle start(RefId owner, Routine routine);
    void stop(RoutineHandle h);
    void stopAllOwnedBy(RefId owner);
    void stopAll();
    bool running(RoutineHandle h) const;
    std::size_t count() const { return live_; }

    // Resumes every routine whose wait is over. `frame` is the current frame number.
    void update(std::uint64_t frame, double gameTime, double realTime);
    void setFrame(std::uint64_t frame) { frame_ = frame; }

private:
    struct Slot {
        Routine::Coroutine h;
        RefId owner;
        std::uint32_t generation = 1;
        std::uint64_t suspendedAt = 0;  // frame of the last suspension
        bool running = false;           // inside resume() now
        bool cancelled = false;         // stopped while running: destroy when it suspends
        // The owner's other routines, newest first (slot indices, 0: none).
        std::uint32_t prevOwned = 0, nextOwned = 0;
        // A copy of what it waits for, taken when it suspends: a timed wait is then checked
        // without reading the routine's frame, which lies elsewhere on the heap.
        RoutineWait wait;
    };
    void link(std::uint32_t index);
    void unlink(std::uint32_t index);
    void resume(std::uint32_t index);
    void release(std::uint32_t index);
    bool ready(const Slot& s, double gameTime, double realTime) const;

    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> free_;
    // By the owner's registry index, its newest routine's slot: stopping a component's routines
    // looks at its own only.
    std::vector<std::uint32_t> ownedHead_;
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
