/*
 * Closed cards stay in the list, skipped by names() and closeNewest(), until the next opened()
 * sweeps them out.
 */
#include "platform/scene/open_cards.h"

#include <algorithm>

namespace platform {

bool OpenCards::Card::isOpen() const {
    const Object* o = shown.get();
    return o && o->activeInHierarchy();
}

void OpenCards::opened(std::string name, Object& shown, std::function<void()> close) {
    // Reopening a listed object drops its old entry, so with A, B open, opening A again leaves B,
    // A.
    std::erase_if(cards_, [&](const Card& c) { return !c.isOpen() || c.shown.get() == &shown; });
    cards_.push_back({std::move(name), Handle<Object>(&shown), std::move(close)});
}

std::vector<std::string> OpenCards::names() const {
    std::vector<std::string> out;
    for (const Card& c : cards_)
        if (c.isOpen()) out.push_back(c.name);
    return out;
}

bool OpenCards::closeNewest() {
    for (auto it = cards_.rbegin(); it != cards_.rend(); ++it) {
        if (!it->isOpen()) continue;
        // Copied: closing may open or close other cards.
        const std::function<void()> close = it->close;
        if (close) close();
        // Leaves without touching `it` again, since a `close` that calls opened() changes the
        // vector under it.
        return true;
    }
    return false;
}

}  // namespace platform
