// What the make-up step asks of the level flow above it, through a port (see platform/util/port.h).
// Unbound, no level runs: nothing is blocked and blocking does nothing.
#pragma once

#include "platform/util/port.h"

namespace makeup {

// The running level's block flag; the game controller offers it.
class LevelBlock {
public:
    virtual bool levelBlocked() const = 0;
    virtual void setLevelBlocked(bool blocked) = 0;

    static inline platform::Port<LevelBlock> port;

protected:
    ~LevelBlock() = default;
};

// A level's carry flag: while it is set the hand keeps following the story object it holds; the
// one who set the object moving clears it when it has arrived. Each level offers its own.
class HandCarry {
public:
    virtual bool carrying() const = 0;
    virtual void setCarrying(bool moving) = 0;

protected:
    ~HandCarry() = default;
};

inline bool levelBlocked() {
    const LevelBlock* level = LevelBlock::port.get();
    return level && level->levelBlocked();
}

inline void setLevelBlocked(bool blocked) {
    if (LevelBlock* level = LevelBlock::port.get()) level->setLevelBlocked(blocked);
}

}  // namespace makeup
