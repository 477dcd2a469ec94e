// Where the game's photos go: the device takes a picture of the screen as it is drawn now, at the
// screen's full resolution, and keeps it where the player finds pictures (the desktop's pictures
// folder, a download in a browser). None is set by default: then no photo can be taken.
#pragma once

#include <string>

#include "platform/util/service_slot.h"

namespace platform {

struct PhotoSaved {
    bool saved = false;
    std::string where;  // the file it went to, for the player; empty: the browser's downloads
    std::string error;  // why not, when it was not saved
};

class PhotoAlbum : public ServiceSlot<PhotoAlbum> {
public:
    // Draws the scene as it stands and keeps the picture; never overwrites an earlier one.
    virtual PhotoSaved takePhoto() = 0;

protected:
    ~PhotoAlbum() = default;
};

}  // namespace platform
