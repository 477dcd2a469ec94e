// What the dressing layer asks of the game above it (the level flow, the hand, the services),
// through ports: an unbound port reads as "not there": not won, not the make-up step, not
// blocked, no level character, face not dirty, nothing to pick with, no report sent.
#pragma once

#include "platform/util/port.h"
#include "platform/time/routine.h"

namespace dressing {

class CharacterController;
class ClothSlot;
class SlotDrop;

// The running level, as the slots and cells see it. The game controller offers it.
class LevelState {
public:
    virtual bool levelWon() const = 0;
    virtual bool makeupStep() const = 0;  // typeGame is MAKEUP
    virtual CharacterController* levelCharacter() const = 0;
    // Whether `figure` stands in the level that runs (not in one a story has handed over from).
    virtual bool inRunningLevel(const CharacterController& figure) const = 0;
    virtual bool faceDirtUsed() const = 0;  // the make-up step dirtied the face
    // The cells of the open book, which the level keeps track of.
    virtual void cellShown(SlotDrop& cell) = 0;
    virtual void cellHidden(SlotDrop& cell) = 0;
    // A quick stroke across a book item: the page turns as a swipe beside the items does
    // (`swipeRight`: the finger went from right to left).
    virtual void pageSwiped(bool swipeRight) = 0;

    static inline platform::Port<LevelState> port;

protected:
    ~LevelState() = default;
};

// Whatever carries items to the character: the hand offers it.
class Carrier {
public:
    virtual bool busy() const = 0;     // already carrying something
    virtual bool blocked() const = 0;  // HandCtrl.isBlock
    virtual void pick(ClothSlot& item) = 0;
    // The carrier's drop after an item was equipped; the slot runs it as its own routine.
    virtual platform::Routine dropItem() = 0;

    static inline platform::Port<Carrier> port;

protected:
    ~Carrier() = default;
};

// Reports of what the player unlocked; the service facade offers it.
class UnlockReports {
public:
    virtual void SendEventUnlockCloth(const ClothSlot& _cloth, bool isReward) = 0;

    static inline platform::Port<UnlockReports> port;

protected:
    ~UnlockReports() = default;
};

inline bool levelWon() {
    const LevelState* level = LevelState::port.get();
    return level && level->levelWon();
}

}  // namespace dressing
