// What the camera asks of the level above it, through a port (see platform/util/port.h); the game
// controller offers it. Unbound, there is no story and nothing steps aside.
#pragma once

#include "platform/util/port.h"

namespace ui {

class PhotoScene {
public:
    // The story shows its last picture.
    virtual bool onLastStoryPicture() const = 0;
    // The level's pieces that stay out of a photo (the book, the hand) go from sight, and come back.
    virtual void stepAsideForPhoto(bool aside) = 0;

    static inline platform::Port<PhotoScene> port;

protected:
    ~PhotoScene() = default;
};

}  // namespace ui
