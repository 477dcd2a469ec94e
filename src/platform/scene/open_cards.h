// The popups and cards open over the play (settings, the store, the developer panel, the
// connectivity check, the win), newest last. The back key closes the newest; state dumps list
// them. A card counts as open while the object that shows it is active in the hierarchy, so one
// hidden by any path reads as closed without telling anyone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/util/handle.h"
#include "platform/scene/object.h"

namespace platform {

class OpenCards {
public:
    // `shown` has just opened as the card `name`. `close` is what the back key does to it; none:
    // the back key leaves it open (and nothing under it closes either).
    void opened(std::string name, Object& shown, std::function<void()> close = {});
    // The names of the cards open now, oldest first.
    std::vector<std::string> names() const;
    // The back key: closes the newest open card; false when none is open.
    bool closeNewest();

private:
    struct Card {
        std::string name;
        Handle<Object> shown;
        std::function<void()> close;
        bool isOpen() const;
    };
    std::vector<Card> cards_;
};

}  // namespace platform
