// What the win popup and the diary ask of the level just won, through a port (see platform/util/port.h);
// the game controller offers it. Unbound, no level was won: there is no picture to fly into the book.
#pragma once

#include "platform/util/port.h"
#include "platform/time/routine.h"

namespace platform {
class Object;
}

namespace ui {

class WonLevel {
public:
    // The number of the level that was loaded and won.
    virtual int wonLevelNumber() const = 0;
    // The finished story picture that flies into the diary; nullptr when the level has none.
    virtual platform::Object* storyPicture() const = 0;
    // The hand grabs the story picture and follows it while it flies; empty when there is no hand.
    virtual platform::Routine handTakesStory() = 0;
    // The picture has landed in the book: the hand lets go, the level's pictures lose their sort layers.
    virtual void storyLanded() = 0;

    static inline platform::Port<WonLevel> port;

protected:
    ~WonLevel() = default;
};

}  // namespace ui
