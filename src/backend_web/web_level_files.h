// The later levels' files in a browser: the page (web/page.js) reads each level's package into the
// file system while the player plays and says which have arrived.
#pragma once

#include "core/level_files.h"
#include "platform/util/handle.h"

namespace backend_web {

class WebLevelFiles : public platform::Referent, public core::LevelFiles {
public:
    WebLevelFiles() { port.bind(*this); }
    ~WebLevelFiles() { port.unbind(*this); }
    bool arrived(int level) const override;
    // True once after each package the page has read in since the last call.
    bool newlyArrived();

private:
    int seen_ = 0;
};

}  // namespace backend_web
