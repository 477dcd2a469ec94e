// A player's finger on the screen, as routines: taps, drags, swipes, and carrying a book item to
// a point with the hand. The player bot plays with one; tests drive the shipped game with one.
// Each routine gives up after a few real seconds when the game does not answer, so no run hangs.
#pragma once

#include "platform/scene/component.h"
#include "platform/util/math.h"
#include "platform/time/routine.h"

namespace app {

class Finger : public platform::ComponentOf<Finger> {
public:
    // Down for a frame at `at`, then up.
    platform::Routine tap(platform::Vec2 at);
    // Held, from `from` to `to` over `frames` frames.
    platform::Routine moveAlong(platform::Vec2 from, platform::Vec2 to, int frames);
    // Down at `from`, along to `to` over `frames` frames, up there.
    platform::Routine drag(platform::Vec2 from, platform::Vec2 to, int frames);
    // A page-turning swipe: a short quick drag, then a real second for the turn to play.
    platform::Routine swipe(platform::Vec2 from, platform::Vec2 to);
    // Presses the item, lifts it past the drag threshold so the hand comes for it, and once the
    // hand holds it carries it to `to` and lets go as soon as something takes it. `taken` says
    // whether the hand reached it and something took it from the hand.
    platform::Routine carry(platform::Object& item, platform::Vec2 to, bool& taken);
    // With the hand holding a tool it was given (a tapped swatch or stand), presses where the hand
    // is, leads it to `to` and lets go once something takes the tool. `taken` as for carry.
    platform::Routine lead(platform::Vec2 to, bool& taken);
    // Waits until the hand holds a tool and is free to follow; false when it never does.
    platform::Routine waitForHold(bool& holding);

    // A point of the screen where `target` is the topmost thing under the finger, searched over
    // its drawing (local units around its origin); false when it is covered everywhere.
    static bool spotOn(const platform::Object& target, platform::Vec2& at);

    const char* typeName() const override { return "Finger"; }

private:
    // With the finger down at `from`: along to `to`, held until the hand starts what it does with
    // what it carries, then up; `taken` says whether that began within `takeSeconds`.
    platform::Routine deliver(platform::Vec2 from, platform::Vec2 to, double takeSeconds, double settleSeconds,
                              bool& taken);
};

}  // namespace app
