#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"
#include "platform/time/punch.h"
#include "platform/assets/rich_text.h"
#include "platform/util/slot_pool.h"
#include "platform/scene/widgets.h"

namespace platform {

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t(0);

enum class Kind : std::uint8_t {
    Move,
    LocalMove,
    Scale,
    LocalRotate,
    PunchPosition,
    PunchRotation,
    PunchScale,
    Fade,
    SliderValue,
    TypeText,
    Value,
    Sequence,
    Interval,  // a delayed call: nothing to animate, a completion at the end
};

// Which axes a placement tween writes; the others are read back each frame so two single-axis
// tweens on one object do not fight.
enum Axes : std::uint8_t { kX = 1, kY = 2, kZ = 4, kXYZ = 7 };

Vec3 mixAxes(Vec3 current, Vec3 value, std::uint8_t axes) {
    return {axes & kX ? value.x : current.x, axes & kY ? value.y : current.y,
            axes & kZ ? value.z : current.z};
}

// One thing a sequence plays at a given time: a tween, or a callback.
struct SequenceItem {
    float at = 0;
    std::uint32_t tween = kNone;
    std::function<void()> callback;
    bool fired = false;
    // The child's generation: a child that ended (its target gone) leaves its slot to a later
    // tween, which the sequence must not drive, rewind or kill.
    std::uint32_t generation = 0;
};

}  // namespace

struct Tweens::Impl {
    // What every frame's update reads comes first and fits two cache lines; the rest is read when
    // a tween starts, ends or is set up.
    struct alignas(64) Tween {
        std::uint32_t generation = 1;
        bool alive = false;
        Kind kind = Kind::Value;
        std::uint8_t axes = kXYZ;
        bool started = false;
        bool done = false;
        bool realTime = false;
        bool scramble = false;  // typewriter: unrevealed characters roll as digits
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0;
        float duration = 0;
        float position = 0;  // seconds since it began, delay included
        std::uint32_t parent = kNone;  // the sequence that drives it
        int lastLoop = 0;
        std::uint64_t born = 0;
        RefId target;
        Vec3 from, to;
        Vec3 delta;  // to - from, kept at the start for the running step
        std::function<void()> onUpdate;
        RefId owner;  // the object a component target sits on
        Vec3 base;
        int vibrato = 10;
        float elasticity = 1;
        std::size_t shown = ~std::size_t(0);
        std::uint32_t rng = 0;
        std::string text;
        std::function<void(float)> apply;
        std::function<void()> onStart, onComplete;
        std::vector<SequenceItem> items;
        float lastAppendAt = 0;
        float sequenceLength = 0;
    };

    // In blocks rather than a deque (one tween per deque block, scattered over the heap):
    // callbacks may add tweens while one is running, and the update walks them in order.
    detail::BlockSlots<Tween> slots;
    std::vector<std::uint32_t> free, active, dying;
    std::uint64_t updates = 0;
    int alive = 0;
    bool updating = false;

    std::uint32_t create(Kind kind, RefId target, RefId owner, float duration) {
        const std::uint32_t i = detail::takeSlot(slots, free);
        Tween& t = slots[i];
        const std::uint32_t generation = t.generation;
        t = Tween{};
        t.generation = generation;
        t.alive = true;
        t.kind = kind;
        t.target = target;
        t.owner = owner;
        t.duration = std::max(0.f, duration);
        t.born = updates;
        active.push_back(i);
        ++alive;
        return i;
    }

    Tween* get(std::uint32_t index, std::uint32_t generation) {
        if (index == 0 || index >= slots.size()) return nullptr;
        Tween& t = slots[index];
        return t.alive && t.generation == generation ? &t : nullptr;
    }

    // Ends a tween and everything a sequence holds; the slot is reused after the update.
    void retire(std::uint32_t i) {
        Tween& t = slots[i];
        if (!t.alive) return;
        t.alive = false;
        ++t.generation;
        --alive;
        dying.push_back(i);
        for (auto& item : t.items)
            if (item.tween != kNone && slots[item.tween].generation == item.generation) retire(item.tween);
    }

    void releaseDying() {
        if (dying.empty()) return;
        std::erase_if(active, [&](std::uint32_t i) { return !slots[i].alive; });
        for (std::uint32_t i : dying) {
            Tween& t = slots[i];
            const std::uint32_t generation = t.generation;
            t = Tween{};
            t.generation = generation;
            free.push_back(i);
        }
        dying.clear();
    }

    Referent* resolve(RefId id) { return detail::Registry::instance().resolve(id); }

    void capture(std::uint32_t i, Referent* r) {
        Tween& t = slots[i];
        switch (t.kind) {
            case Kind::Move:
                t.from = static_cast<Object*>(r)->position();
                break;
            case Kind::LocalMove:
                t.from = static_cast<Object*>(r)->localPosition();
                break;
            case Kind::Scale:
                t.from = static_cast<Object*>(r)->localScale();
                break;
            case Kind::LocalRotate:
                t.from = static_cast<Object*>(r)->localEulerAngles();
                break;
            case Kind::PunchPosition:
                t.base = static_cast<Object*>(r)->localPosition();
                break;
            case Kind::PunchRotation:
                t.base = static_cast<Object*>(r)->localEulerAngles();
                break;
            case Kind::PunchScale:
                t.base = static_cast<Object*>(r)->localScale();
                break;
            case Kind::Fade:
                t.from.x = static_cast<Graphic*>(r)->alpha();
                break;
            case Kind::SliderValue:
                t.from.x = static_cast<Slider*>(r)->value();
                break;
            default:
                break;
        }
    }

    // Puts the target where the tween is at `loop`, progress `p` (0..1, not yet eased).
    void applyAt(std::uint32_t i, int loop, float p) { applyTo(i, resolve(slots[i].target), loop, p); }

    // The same with the target already looked up (`r`: what its id resolves to now).
    void applyTo(std::uint32_t i, Referent* r, int loop, float p) {
        Tween& t = slots[i];
        if (t.target && !r) return;
        const bool backwards = t.loopType == LoopType::Yoyo && (loop % 2 == 1);
        const float e = evaluate(t.ease, backwards ? 1 - p : p);
        Vec3 v;
        if (t.loopType == LoopType::Incremental && loop > 0) {
            const Vec3 step = t.delta * float(loop);
            const Vec3 from = t.from + step, to = t.to + step;
            v = from + (to - from) * e;
        } else {
            v = t.from + t.delta * e;
        }
        switch (t.kind) {
            case Kind::Move: {
                auto* o = static_cast<Object*>(r);
                o->setPosition(mixAxes(o->position(), v, t.axes));
                break;
            }
            case Kind::LocalMove: {
                auto* o = static_cast<Object*>(r);
                o->setLocalPosition(mixAxes(o->localPosition(), v, t.axes));
                break;
            }
            case Kind::Scale:
                static_cast<Object*>(r)->setLocalScale(v);
                break;
            case Kind::LocalRotate:
                static_cast<Object*>(r)->setLocalEulerAngles(v);
                break;
            // Punches keep their own shape over linear time; the ease does not bend them.
            case Kind::PunchPosition:
                static_cast<Object*>(r)->setLocalPosition(t.base +
                                                          punchOffset(t.to, p, t.vibrato, t.elasticity));
                break;
            case Kind::PunchRotation:
                static_cast<Object*>(r)->setLocalEulerAngles(t.base +
                                                             punchOffset(t.to, p, t.vibrato, t.elasticity));
                break;
            case Kind::PunchScale:
                static_cast<Object*>(r)->setLocalScale(t.base +
                                                       punchOffset(t.to, p, t.vibrato, t.elasticity));
                break;
            case Kind::Fade:
                static_cast<Graphic*>(r)->setAlpha(v.x);
                break;
            case Kind::SliderValue:
                static_cast<Slider*>(r)->setValue(v.x);
                break;
            case Kind::TypeText: {
                const std::size_t total = visibleLength(t.text);
                const auto shown = std::size_t(std::floor(e * float(total) + 0.5f));
                // Without the scramble the label only changes when another character shows.
                if (shown != t.shown || (t.scramble && shown < total)) {
                    t.shown = shown;
                    static_cast<Text*>(r)->text = typewriterText(t.text, shown, t.scramble, t.rng);
                }
                break;
            }
            case Kind::Value:
                if (t.apply) t.apply(v.x);
                break;
            case Kind::Sequence:
            case Kind::Interval:
                break;
        }
    }

    static float span(const Tween& t) {
        const float one = t.kind == Kind::Sequence ? t.sequenceLength : t.duration;
        return t.delay + one * float(std::max(1, t.loops));
    }

    // Moves tween `i` to `position` seconds since it began. Returns true once it has finished; the
    // caller runs the completion. Callbacks may kill anything: each step checks `alive` again.
    bool seek(std::uint32_t i, float position) {
        Tween* t = &slots[i];
        const std::uint32_t generation = t->generation;
        // Looked up once; again only after a callback, which may have destroyed it.
        Referent* r = resolve(t->target);
        if (t->target && !r) {
            retire(i);
            return false;
        }
        t->position = position;
        if (position < t->delay) return false;
        if (!t->started) {
            t->started = true;
            capture(i, r);
            t->delta = t->to - t->from;
            if (t->onStart) {
                t->onStart();
                t = get(i, generation);
                if (!t) return false;
                r = resolve(t->target);
            }
        }
        const float length = t->kind == Kind::Sequence ? t->sequenceLength : t->duration;
        const float play = position - t->delay;
        const bool endless = t->loops < 0;
        const int loops = std::max(1, t->loops);
        int loop;
        float local;
        bool finished = false;
        if (length <= 0) {
            loop = loops - 1, local = 1, finished = true;  // nothing to play: done at once
        } else if (!endless && play >= length * float(loops)) {
            loop = loops - 1, local = 1, finished = true;
        } else {
            loop = int(play / length);
            local = (play - float(loop) * length) / length;
        }
        if (t->kind == Kind::Sequence) {
            if (!seekSequence(i, loop, local * length)) return false;
        } else {
            applyTo(i, r, loop, local);
        }
        t = get(i, generation);
        if (!t) return false;
        t->lastLoop = loop;
        if (t->onUpdate) {
            t->onUpdate();
            t = get(i, generation);
            if (!t) return false;
        }
        return finished;
    }

    // The step of a tween that started earlier and keeps running through this frame, with no
    // callback to run and its target alive: most tweens on most frames. It does what seek() does
    // for that case, with the same arithmetic, and false leaves everything else to seek().
    bool runningStep(std::uint32_t i, float position) {
        Tween& t = slots[i];
        if (!t.started || t.kind == Kind::Sequence || t.onUpdate || position < t.delay) return false;
        const float length = t.duration;
        const float play = position - t.delay;
        if (!(length > 0) || (t.loops >= 0 && play >= length * float(std::max(1, t.loops)))) return false;
        const int loop = int(play / length);
        Referent* r = resolve(t.target);
        if (!r) return false;
        t.position = position;
        const float local = (play - float(loop) * length) / length;
        if (t.kind == Kind::LocalMove && (t.loopType != LoopType::Incremental || loop == 0)) {
            // The common case written out: what applyTo() does for it, without its switch.
            const bool backwards = t.loopType == LoopType::Yoyo && (loop % 2 == 1);
            const Vec3 v = t.from + t.delta * evaluate(t.ease, backwards ? 1 - local : local);
            auto* o = static_cast<Object*>(r);
            o->setLocalPosition(mixAxes(o->localPosition(), v, t.axes));
            t.lastLoop = loop;
            return true;
        }
        applyTo(i, r, loop, local);
        if (slots[i].alive) slots[i].lastLoop = loop;  // a value tween's callback may end it
        return true;
    }

    // Plays a sequence's items up to `time` in loop `loop`. False when the sequence died meanwhile.
    bool seekSequence(std::uint32_t i, int loop, float time) {
        const std::uint32_t generation = slots[i].generation;
        if (loop != slots[i].lastLoop) {
            // Finish the old pass, then rewind in reverse so each tween's start values come back.
            if (!playItems(i, slots[i].sequenceLength)) return false;
            Tween& s = slots[i];
            for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
                it->fired = false;
                if (it->tween == kNone) continue;
                Tween& c = slots[it->tween];
                if (!c.alive || !c.started || c.generation != it->generation) continue;
                c.done = false;
                c.position = 0;
                c.lastLoop = 0;
                applyAt(it->tween, 0, 0);
            }
            if (!get(i, generation)) return false;
        }
        return playItems(i, time);
    }

    bool playItems(std::uint32_t i, float time) {
        const std::uint32_t generation = slots[i].generation;
        for (std::size_t k = 0; k < slots[i].items.size(); ++k) {
            SequenceItem& item = slots[i].items[k];
            if (item.at > time) continue;
            if (item.tween == kNone) {
                if (item.fired) continue;
                item.fired = true;
                if (item.callback) item.callback();
            } else {
                const std::uint32_t c = item.tween;
                if (!slots[c].alive || slots[c].done || slots[c].generation != item.generation) continue;
                const float into = std::min(time - item.at, span(slots[c]));
                if (seek(c, into) && slots[c].alive) {
                    slots[c].done = true;
                    if (slots[c].onComplete) slots[c].onComplete();
                }
            }
            if (!get(i, generation)) return false;
        }
        return true;
    }

    void complete(std::uint32_t i) {
        Tween& t = slots[i];
        auto fn = std::move(t.onComplete);
        retire(i);
        if (fn) fn();
    }

    void kill(std::uint32_t i, bool toEnd) {
        if (!slots[i].alive) return;
        if (!toEnd) {
            retire(i);
            return;
        }
        const std::uint32_t generation = slots[i].generation;
        if (slots[i].loops < 0) slots[i].loops = 1;  // an endless tween lands on the end of its pass
        if (seek(i, span(slots[i])) && get(i, generation)) complete(i);
    }

    void update(float gameDelta, float realDelta) {
        updating = true;
        // Tweens added during this update are not in this range: they wait for the next frame.
        const std::size_t count = active.size();
        const detail::Registry& registry = detail::Registry::instance();
        for (std::size_t k = 0; k < count; ++k) {
            // Each step reads the tween and its target, which lie apart: ask for the target a few
            // steps ahead (the tweens themselves lie in order, which the processor reads ahead).
            if (k + 6 < count)
                if (const Referent* r = registry.resolve(slots[active[k + 6]].target)) prefetch(r, 3);
            const std::uint32_t i = active[k];
            Tween& t = slots[i];
            if (!t.alive || t.parent != kNone || t.born == updates) continue;
            const float dt = t.realTime ? realDelta : gameDelta;
            if (runningStep(i, t.position + dt)) continue;
            if (seek(i, t.position + dt) && slots[i].alive) complete(i);
        }
        updating = false;
        ++updates;
        releaseDying();
    }
};

// TweenRef

bool TweenRef::active() const {
    return owner_ && owner_->impl_->get(index_, generation_);
}

// The tween behind this ref, or an early return when it has ended.
#define TWEEN_OR_RETURN(ret)                                              \
    auto* t = owner_ ? owner_->impl_->get(index_, generation_) : nullptr; \
    if (!t) return ret

TweenRef& TweenRef::setEase(Ease ease) {
    TWEEN_OR_RETURN(*this);
    t->ease = ease;
    return *this;
}
TweenRef& TweenRef::setDelay(float seconds) {
    TWEEN_OR_RETURN(*this);
    t->delay = std::max(0.f, seconds);
    return *this;
}
TweenRef& TweenRef::setLoops(int count, LoopType type) {
    TWEEN_OR_RETURN(*this);
    t->loops = count < 0 ? -1 : std::max(1, count);
    t->loopType = type;
    return *this;
}
TweenRef& TweenRef::setRealTime(bool realTime) {
    TWEEN_OR_RETURN(*this);
    t->realTime = realTime;
    return *this;
}
TweenRef& TweenRef::onStart(std::function<void()> fn) {
    TWEEN_OR_RETURN(*this);
    t->onStart = std::move(fn);
    return *this;
}
TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    TWEEN_OR_RETURN(*this);
    t->onComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::onUpdate(std::function<void()> fn) {
    TWEEN_OR_RETURN(*this);
    t->onUpdate = std::move(fn);
    return *this;
}
void TweenRef::kill(bool complete) {
    if (active()) owner_->impl_->kill(index_, complete);
}
float TweenRef::elapsed() const {
    TWEEN_OR_RETURN(0.f);
    const float length = t->kind == Kind::Sequence ? t->sequenceLength : t->duration;
    const float play = std::max(0.f, t->position - t->delay);
    return length > 0 ? play - float(t->lastLoop) * length : 0.f;
}
float TweenRef::duration() const {
    TWEEN_OR_RETURN(0.f);
    return t->kind == Kind::Sequence ? t->sequenceLength : t->duration;
}

namespace {
// Places `child` into sequence `seq` at `at`; the sequence drives it from then on.
void place(Tweens::Impl& impl, std::uint32_t seq, float at, std::uint32_t child,
           std::uint32_t childGeneration) {
    auto* c = impl.get(child, childGeneration);
    if (!c || child == seq || c->parent != kNone) return;
    c->parent = seq;
    if (c->loops < 0) c->loops = 1;  // an endless tween would hold the sequence for ever
    auto& s = impl.slots[seq];
    s.items.push_back({at, child, {}, false, childGeneration});
    s.sequenceLength = std::max(s.sequenceLength, at + Tweens::Impl::span(*c));
}
}  // namespace

TweenRef& TweenRef::append(TweenRef tween) {
    TWEEN_OR_RETURN(*this);
    if (t->kind != Kind::Sequence || tween.owner_ != owner_) return *this;
    const float at = t->sequenceLength;
    t->lastAppendAt = at;
    place(*owner_->impl_, index_, at, tween.index_, tween.generation_);
    return *this;
}
TweenRef& TweenRef::join(TweenRef tween) {
    TWEEN_OR_RETURN(*this);
    if (t->kind != Kind::Sequence || tween.owner_ != owner_) return *this;
    place(*owner_->impl_, index_, t->lastAppendAt, tween.index_, tween.generation_);
    return *this;
}
TweenRef& TweenRef::insert(float at, TweenRef tween) {
    TWEEN_OR_RETURN(*this);
    if (t->kind != Kind::Sequence || tween.owner_ != owner_) return *this;
    place(*owner_->impl_, index_, std::max(0.f, at), tween.index_, tween.generation_);
    return *this;
}
TweenRef& TweenRef::appendInterval(float seconds) {
    TWEEN_OR_RETURN(*this);
    if (t->kind != Kind::Sequence) return *this;
    t->lastAppendAt = t->sequenceLength;
    t->sequenceLength += std::max(0.f, seconds);
    return *this;
}
TweenRef& TweenRef::appendCallback(std::function<void()> fn) {
    TWEEN_OR_RETURN(*this);
    if (t->kind != Kind::Sequence) return *this;
    t->items.push_back({t->sequenceLength, kNone, std::move(fn), false});
    return *this;
}

#undef TWEEN_OR_RETURN

// Tweens

Tweens::Tweens() : impl_(std::make_unique<Impl>()) {
    impl_->active.reserve(1024);
    impl_->dying.reserve(256);
}
Tweens::~Tweens() = default;

TweenRef Tweens::move(Object& target, Vec3 to, float duration) {
    auto i = impl_->create(Kind::Move, target.refId(), target.refId(), duration);
    impl_->slots[i].to = to;
    return {this, i, impl_->slots[i].generation};
}
TweenRef Tweens::moveX(Object& target, float to, float duration) {
    auto r = move(target, {to, 0, 0}, duration);
    impl_->slots[r.index_].axes = kX;
    return r;
}
TweenRef Tweens::moveY(Object& target, float to, float duration) {
    auto r = move(target, {0, to, 0}, duration);
    impl_->slots[r.index_].axes = kY;
    return r;
}
TweenRef Tweens::localMove(Object& target, Vec3 to, float duration) {
    auto i = impl_->create(Kind::LocalMove, target.refId(), target.refId(), duration);
    impl_->slots[i].to = to;
    return {this, i, impl_->slots[i].generation};
}
TweenRef Tweens::localMoveX(Object& target, float to, float duration) {
    auto r = localMove(target, {to, 0, 0}, duration);
    impl_->slots[r.index_].axes = kX;
    return r;
}
TweenRef Tweens::localMoveY(Object& target, float to, float duration) {
    auto r = localMove(target, {0, to, 0}, duration);
    impl_->slots[r.index_].axes = kY;
    return r;
}
TweenRef Tweens::scale(Object& target, Vec3 to, float duration) {
    auto i = impl_->create(Kind::Scale, target.refId(), target.refId(), duration);
    impl_->slots[i].to = to;
    return {this, i, impl_->slots[i].generation};
}
TweenRef Tweens::localRotate(Object& target, Vec3 eulerTo, float duration) {
    auto i = impl_->create(Kind::LocalRotate, target.refId(), target.refId(), duration);
    impl_->slots[i].to = eulerTo;
    return {this, i, impl_->slots[i].generation};
}

namespace {
Kind punchKind(int which) {
    return which == 0 ? Kind::PunchPosition : which == 1 ? Kind::PunchRotation : Kind::PunchScale;
}
}  // namespace

TweenRef Tweens::punchPosition(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto i = impl_->create(punchKind(0), target.refId(), target.refId(), duration);
    auto& t = impl_->slots[i];
    t.to = punch, t.vibrato = vibrato, t.elasticity = elasticity;
    return {this, i, t.generation};
}
TweenRef Tweens::punchRotation(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto i = impl_->create(punchKind(1), target.refId(), target.refId(), duration);
    auto& t = impl_->slots[i];
    t.to = punch, t.vibrato = vibrato, t.elasticity = elasticity;
    return {this, i, t.generation};
}
TweenRef Tweens::punchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto i = impl_->create(punchKind(2), target.refId(), target.refId(), duration);
    auto& t = impl_->slots[i];
    t.to = punch, t.vibrato = vibrato, t.elasticity = elasticity;
    return {this, i, t.generation};
}

TweenRef Tweens::fade(Graphic& target, float alpha, float duration) {
    auto i = impl_->create(Kind::Fade, target.refId(), target.object().refId(), duration);
    impl_->slots[i].to.x = alpha;
    return {this, i, impl_->slots[i].generation};
}
TweenRef Tweens::sliderValue(Slider& target, float to, float duration) {
    auto i = impl_->create(Kind::SliderValue, target.refId(), target.object().refId(), duration);
    impl_->slots[i].to.x = to;
    return {this, i, impl_->slots[i].generation};
}
TweenRef Tweens::typeText(Text& target, std::string text, float duration, bool scrambleDigits) {
    auto i = impl_->create(Kind::TypeText, target.refId(), target.object().refId(), duration);
    auto& t = impl_->slots[i];
    t.text = std::move(text);
    t.from.x = 0, t.to.x = 1;
    t.scramble = scrambleDigits;
    t.rng = 0x9e3779b9u ^ i;
    t.ease = Ease::Linear;  // typing reads evenly unless asked otherwise
    return {this, i, t.generation};
}
TweenRef Tweens::value(RefId target, float from, float to, float duration, std::function<void(float)> apply) {
    auto i = impl_->create(Kind::Value, target, target, duration);
    auto& t = impl_->slots[i];
    t.from.x = from, t.to.x = to, t.apply = std::move(apply);
    return {this, i, t.generation};
}
TweenRef Tweens::sequence() {
    auto i = impl_->create(Kind::Sequence, {}, {}, 0);
    auto& t = impl_->slots[i];
    t.ease = Ease::Linear;
    return {this, i, t.generation};
}
TweenRef Tweens::delayedCall(float seconds, std::function<void()> fn, bool realTime) {
    auto i = impl_->create(Kind::Interval, {}, {}, seconds);
    auto& t = impl_->slots[i];
    t.onComplete = std::move(fn);
    t.realTime = realTime;
    return {this, i, t.generation};
}

int Tweens::kill(RefId target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (std::size_t k = 0; k < impl_->active.size(); ++k) {
        const std::uint32_t i = impl_->active[k];
        auto& t = impl_->slots[i];
        if (t.alive && (t.target == target || t.owner == target)) {
            impl_->kill(i, complete);
            ++n;
        }
    }
    if (!impl_->updating) impl_->releaseDying();
    return n;
}
int Tweens::kill(const Object& target, bool complete) {
    return kill(target.refId(), complete);
}

int Tweens::killAll(bool complete) {
    int n = 0;
    for (std::size_t k = 0; k < impl_->active.size(); ++k) {
        const std::uint32_t i = impl_->active[k];
        if (impl_->slots[i].alive && impl_->slots[i].parent == kNone) {
            impl_->kill(i, complete);
            ++n;
        }
    }
    if (!impl_->updating) impl_->releaseDying();
    return n;
}

int Tweens::activeCount() const {
    return impl_->alive;
}

void Tweens::update(float gameDelta, float realDelta) {
    impl_->update(gameDelta, realDelta);
}

}  // namespace platform
