/*
 * Plays touches by feeding the engine's input and yielding frames, so the game meets them as it
 * would a real pointer. Short routines build the longer ones, and both ways of moving a held thing
 * end in deliver. What the game made of a touch is learned by polling the hand's state. They all
 * drive the same pointer, so await one before starting the next.
 */
#include "app/finger.h"

#include <algorithm>
#include <vector>

#include "makeup/hand_ctrl.h"
#include "platform/scene/engine.h"
#include "platform/scene/events.h"
#include "platform/scene/input.h"
#include "platform/scene/widgets.h"

namespace app {

using platform::Vec2;

namespace {

// A deadline in real time, for waits that must not hang a run when the game does not answer.
struct Deadline {
    // An absolute time on the engine's clock: two seconds asked for at 10.0 have passed once it
    // reads beyond 12.0.
    double at;
    bool passed() const { return platform::Engine::current().time().realTime > at; }
};
Deadline within(double seconds) {
    return {platform::Engine::current().time().realTime + seconds};
}

// No hand at all counts as idle, so a wait ends if the hand goes away.
bool handIdle() {
    const makeup::HandCtrl* h = makeup::HandCtrl::Instance.get();
    return !h || (!h->isDraging() && !h->isBlock);
}

}  // namespace

bool Finger::spotOn(const platform::Object& target, Vec2& at) {
    // Nearest the middle first: a point at the drawing's edge may slip off a button that shrinks
    // when pressed, and the release then lands beside it.
    platform::Engine& engine = platform::Engine::current();
    std::vector<Vec2> spots;
    // A grid of 29 rows by 11 columns, 40 units apart; the stable sort keeps this order, top row
    // first, among equally near points.
    for (float y = 560; y >= -560; y -= 40)
        for (float x = -200; x <= 200; x += 40) spots.push_back({x, y});
    std::stable_sort(spots.begin(), spots.end(),
                     [](Vec2 a, Vec2 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
    for (Vec2 local : spots) {
        const Vec2 p = platform::localToScreen(target, local);
        // The hit must be the target itself, so a point where another object answers is passed
        // over.
        if (engine.events().hitTest(p) != &target) continue;
        at = p;
        return true;
    }
    return false;
}

platform::Routine Finger::tap(Vec2 at) {
    engine().input().press(at);
    // Keeps press and release in separate frames.
    co_await platform::nextFrame();
    engine().input().queue({false, at});
    co_await platform::nextFrame();
}

platform::Routine Finger::moveAlong(Vec2 from, Vec2 to, int frames) {
    // Starts at 1 because the press already put the finger at the start; the last step lands
    // exactly on the end.
    for (int f = 1; f <= frames; ++f) {
        engine().input().moveTo(platform::lerp(from, to, float(f) / float(frames)));
        co_await platform::nextFrame();
    }
}

platform::Routine Finger::drag(Vec2 from, Vec2 to, int frames) {
    engine().input().press(from);
    co_await platform::nextFrame();
    co_await startRoutine(moveAlong(from, to, frames));
    engine().input().release();
    co_await platform::nextFrame();
}

platform::Routine Finger::swipe(Vec2 from, Vec2 to) {
    co_await startRoutine(drag(from, to, 8));
    co_await platform::waitRealSeconds(1.0);
}

platform::Routine Finger::carry(platform::Object& item, Vec2 to, bool& taken) {
    taken = false;
    // The item may be destroyed while this waits, so later checks go through the handle, not the
    // reference.
    const platform::Handle<platform::Object> held = &item;
    const Vec2 start = platform::localToScreen(item);
    engine().input().press(start);
    co_await platform::nextFrame();
    // Past the drag threshold: the item calls the hand.
    const Vec2 lifted = start + Vec2{0, 40};
    // Forty units in four frames, ten a frame.
    co_await startRoutine(moveAlong(start, lifted, 4));
    const Deadline picking = within(2);
    co_await platform::waitUntil([&] {
        const makeup::HandCtrl* h = makeup::HandCtrl::Instance.get();
        return picking.passed() || !held || (h && h->objChild.get() == held.get() && !h->isBlock);
    });
    if (picking.passed()) {
        engine().input().release();
        co_await platform::waitUntil([] { return handIdle(); });
        co_return;
    }
    co_await startRoutine(deliver(lifted, to, 2, 5, taken));
}

platform::Routine Finger::deliver(Vec2 from, Vec2 to, double takeSeconds, double settleSeconds, bool& taken) {
    co_await startRoutine(moveAlong(from, to, 24));
    // Something took it when the hand starts its drop (or its application).
    const Deadline taking = within(takeSeconds);
    // A blocked hand is the sign that its action has begun; a vanished hand also ends the wait.
    co_await platform::waitUntil([&] {
        const makeup::HandCtrl* h = makeup::HandCtrl::Instance.get();
        return taking.passed() || !h || h->isBlock;
    });
    engine().input().release();
    // Lets the release reach the game before the hand is asked whether it is idle.
    co_await platform::nextFrame();
    const Deadline settling = within(settleSeconds);
    co_await platform::waitUntil([&] { return settling.passed() || handIdle(); });
    taken = !taking.passed();
}

platform::Routine Finger::waitForHold(bool& holding) {
    holding = false;
    const Deadline picking = within(4);
    co_await platform::waitUntil([&] {
        const makeup::HandCtrl* h = makeup::HandCtrl::Instance.get();
        // Whatever the hand holds will do here, while carry insists on its own item.
        return picking.passed() || (h && h->objChild && !h->isBlock);
    });
    holding = !picking.passed();
}

platform::Routine Finger::lead(Vec2 to, bool& taken) {
    taken = false;
    const makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
    // Nothing is pressed when the hand is empty, so wait for the hold before calling this.
    if (!hand || !hand->objChild) co_return;
    const Vec2 from = platform::localToScreen(hand->object());
    engine().input().press(from);
    co_await platform::nextFrame();
    co_await startRoutine(deliver(from, to, 3, 6, taken));
}

}  // namespace app
