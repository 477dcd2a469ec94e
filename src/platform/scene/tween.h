// Tweens: values animated over time with an ease, a delay, loops and callbacks. Each tween is bound
// to a target; a tween whose target is destroyed ends silently, and killing by target stops the
// tweens of one object or component without completing them.
//
//   tweens.move(hand, {540, -1000, 0}, 0.75f);                 // default ease: OutQuad
//   tweens.scale(item, Vec3::one(), 0.2f).setEase(Ease::OutBack).onComplete([] { ... });
//   auto seq = tweens.sequence();
//   seq.append(tweens.localMoveY(arrow, 20, 0.4f)).append(tweens.localMoveY(arrow, 0, 0.4f)).setLoops(-1);
//
// Timing: a tween created during frame N first moves in frame N + 1, by that frame's delta (game
// time, or real time with setRealTime()). A large delta lands exactly on the end value. Start
// values are read when the tween starts (after its delay).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/ease.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"

namespace platform {

class Graphic;
class Object;
class Slider;
class Text;
class Tweens;

enum class LoopType { Restart, Yoyo, Incremental };

// Names a tween; reads as inactive once it has completed or been killed. Setters chain.
class TweenRef {
public:
    TweenRef() = default;
    bool active() const;
    explicit operator bool() const { return active(); }

    TweenRef& setEase(Ease ease);
    TweenRef& setDelay(float seconds);
    // count -1 loops for ever; a completion callback then never runs.
    TweenRef& setLoops(int count, LoopType type = LoopType::Restart);
    // Counts real time: the game-speed factor does not change it.
    TweenRef& setRealTime(bool realTime = true);
    TweenRef& onStart(std::function<void()> fn);
    TweenRef& onComplete(std::function<void()> fn);
    TweenRef& onUpdate(std::function<void()> fn);
    // Stops it; with `complete`, it first jumps to its end value and runs its completion callback.
    void kill(bool complete = false);
    // Seconds elapsed in the current loop, and its duration (without delay).
    float elapsed() const;
    float duration() const;

    // Sequences only. Each returns the sequence. A tween placed in a sequence is driven by it.
    TweenRef& append(TweenRef tween);            // after everything so far
    TweenRef& join(TweenRef tween);              // at the start of the last appended item
    TweenRef& insert(float at, TweenRef tween);  // at `at` seconds from the start
    TweenRef& appendInterval(float seconds);
    TweenRef& appendCallback(std::function<void()> fn);

    bool operator==(const TweenRef&) const = default;

private:
    friend class Tweens;
    TweenRef(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}
    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0, generation_ = 0;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;

    // Placement of an object (world or local; single axes leave the other axes alone)
    TweenRef move(Object& target, Vec3 to, float duration);
    TweenRef moveX(Object& target, float to, float duration);
    TweenRef moveY(Object& target, float to, float duration);
    TweenRef localMove(Object& target, Vec3 to, float duration);
    TweenRef localMoveX(Object& target, float to, float duration);
    TweenRef localMoveY(Object& target, float to, float duration);
    TweenRef scale(Object& target, Vec3 to, float duration);
    TweenRef scale(Object& target, float to, float duration) { return scale(target, {to, to, to}, duration); }
    TweenRef localRotate(Object& target, Vec3 eulerTo, float duration);
    // A punch: the value swings around where it is by `punch`, `vibrato` times, and settles back.
    // `elasticity` 0..1 sets how far it swings back past the start.
    TweenRef punchPosition(Object& target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenRef punchRotation(Object& target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenRef punchScale(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Widgets
    TweenRef fade(Graphic& target, float alpha, float duration);
    TweenRef sliderValue(Slider& target, float to, float duration);
    // Types `text` out into the label from empty; rich-text tags appear whole. With
    // `scrambleDigits`, characters not yet typed show as rolling digits.
    TweenRef typeText(Text& target, std::string text, float duration, bool scrambleDigits = false);

    // A float from `from` to `to`, handed to `apply`; bound to `target` for killing and lifetime.
    TweenRef value(RefId target, float from, float to, float duration, std::function<void(float)> apply);
    // An empty sequence to append to; it starts playing at once (next frame).
    TweenRef sequence();
    // Calls `fn` after `seconds` of real time (game time with realTime = false).
    TweenRef delayedCall(float seconds, std::function<void()> fn, bool realTime = true);

    // Stops every tween bound to `target`; returns how many.
    int kill(RefId target, bool complete = false);
    int kill(const Object& target, bool complete = false);
    int killAll(bool complete = false);
    int activeCount() const;

    // Called by the engine each frame.
    void update(float gameDelta, float realDelta);

    struct Impl;

private:
    friend class TweenRef;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
