// Whether a level's files are in: a browser fetches the later levels' files while the player plays,
// and a level whose files have not arrived waits for them. Unbound (the desktop, the tests'
// sessions), every level's files are in.
#pragma once

#include "platform/util/port.h"

namespace core {

class LevelFiles {
public:
    virtual bool arrived(int level) const = 0;

    static inline platform::Port<LevelFiles> port;

protected:
    ~LevelFiles() = default;
};

inline bool levelFilesArrived(int level) {
    const LevelFiles* files = LevelFiles::port.get();
    return !files || files->arrived(level);
}

}  // namespace core
