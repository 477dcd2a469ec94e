// What the make-up step asks of the level flow above it, through a port (see platform/port.h).
// Unbound, no level runs: nothing is blocked and blocking does nothing.
#pragma once

#include "platform/port.h"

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

inline bool levelBlocked() {
    const LevelBlock* level = LevelBlock::port.get();
    return level && level->levelBlocked();
}

inline void setLevelBlocked(bool blocked) {
    if (LevelBlock* level = LevelBlock::port.get()) level->setLevelBlocked(blocked);
}

}  // namespace makeup
