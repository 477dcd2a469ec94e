#include "platform/time/routine.h"

#include "platform/util/log.h"
#include "platform/util/slot_pool.h"

namespace platform {

// Sums of fixed frame steps drift by a few ulps; a wait of exactly N frames must end on frame N.
constexpr double kClockSlack = 1e-6;

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if it does, the routine ends here and the game goes on.
    logError("a timed routine threw an exception and was stopped");
}

Routines::~Routines() {
    stopAll();
}

RoutineHandle Routines::start(RefId owner, Routine routine) {
    Routine::Coroutine h = routine.release();
    if (!h) return {};
    const std::uint32_t index = detail::takeSlot(slots_, free_);
    Slot& s = slots_[index];
    s.h = h;
    s.owner = owner;
    s.cancelled = false;
    link(index);
    ++live_;
    RoutineHandle handle(index, s.generation);
    resume(index);
    return handle;
}

void Routines::resume(std::uint32_t index) {
    slots_[index].running = true;
    slots_[index].h.promise().wait = {};
    Routine::Coroutine h = slots_[index].h;
    h.resume();  // may start or stop routines: slots_ can grow, so look the slot up again
    Slot& s = slots_[index];
    s.running = false;
    s.suspendedAt = frame_;
    s.wait = h.promise().wait;
    if (h.done() || s.cancelled) release(index);
}

void Routines::release(std::uint32_t index) {
    Slot& s = slots_[index];
    Routine::Coroutine h = s.h;
    unlink(index);
    s.h = {};
    s.owner = {};
    s.cancelled = false;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
    --live_;
    h.destroy();  // runs the frame's destructors, which may stop other routines
}

void Routines::stop(RoutineHandle handle) {
    if (!running(handle)) return;
    Slot& s = slots_[handle.index_];
    if (s.running)
        s.cancelled = true;
    else
        release(handle.index_);
}

void Routines::link(std::uint32_t index) {
    Slot& s = slots_[index];
    s.prevOwned = s.nextOwned = 0;
    if (!s.owner) return;
    if (s.owner.index >= ownedHead_.size()) ownedHead_.resize(s.owner.index + 1, 0);
    s.nextOwned = ownedHead_[s.owner.index];
    if (s.nextOwned) slots_[s.nextOwned].prevOwned = index;
    ownedHead_[s.owner.index] = index;
}

void Routines::unlink(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.owner) return;
    if (s.prevOwned)
        slots_[s.prevOwned].nextOwned = s.nextOwned;
    else
        ownedHead_[s.owner.index] = s.nextOwned;
    if (s.nextOwned) slots_[s.nextOwned].prevOwned = s.prevOwned;
    s.prevOwned = s.nextOwned = 0;
}

void Routines::stopAllOwnedBy(RefId owner) {
    if (!owner || owner.index >= ownedHead_.size()) return;
    // Lowest slot first, as a walk over every slot would go; stopping one may stop or start
    // others, so the owner's list is read again each time.
    for (;;) {
        std::uint32_t next = 0;
        for (std::uint32_t i = ownedHead_[owner.index]; i; i = slots_[i].nextOwned) {
            const Slot& s = slots_[i];
            if (s.h && !s.cancelled && s.owner == owner && (!next || i < next)) next = i;
        }
        if (!next) return;
        stop({next, slots_[next].generation});
    }
}

void Routines::stopAll() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].h && !slots_[i].cancelled) stop({i, slots_[i].generation});
    }
}

bool Routines::running(RoutineHandle h) const {
    return h.index_ != 0 && h.index_ < slots_.size() && slots_[h.index_].generation == h.generation_ &&
           slots_[h.index_].h && !slots_[h.index_].cancelled;
}

bool Routines::ready(const Slot& s, double gameTime, double realTime) const {
    if (s.suspendedAt >= frame_) return false;  // never in the frame it suspended in
    const RoutineWait& w = s.wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return gameTime + kClockSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return realTime + kClockSlack >= w.until;
        case RoutineWait::Kind::Condition:
            return w.test(w.context);
        case RoutineWait::Kind::Routine:
            return !running(RoutineHandle(w.routineIndex, w.routineGeneration));
    }
    return true;
}

void Routines::update(std::uint64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    // Routines started during this pass suspend in this frame and are skipped by ready().
    const std::uint32_t end = std::uint32_t(slots_.size());
    for (std::uint32_t i = 1; i < end; ++i) {
        Slot& s = slots_[i];
        if (!s.h || s.running || s.cancelled) continue;
        if (ready(s, gameTime, realTime)) resume(i);
    }
}

}  // namespace platform
