// Pieces of the cards the desktop lays over the game for the stand-in services (an ad playing,
// the store's dialog): built from the scene graph, so every back end draws them.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/events.h"
#include "platform/scene/widgets.h"

namespace app {

// A new overlay canvas above every other interface, kept across scenes, inactive.
platform::Object& overlayRoot(platform::Engine& engine, const char* name);
// A child filling its parent.
platform::Object& stretched(platform::Engine& engine, const char* name, platform::Object& parent);
// A line of `text` in `size` at `at`.
platform::Text& label(platform::Engine& engine, const char* name, platform::Object& parent, platform::Vec2 at,
                      float size, std::string text, platform::Color color = platform::Color::white());

// What a card's button does when clicked.
class OverlayButton : public platform::ComponentOf<OverlayButton>, public platform::ClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(const platform::PointerEvent&) override {
        if (onClick) onClick();
    }
    const char* typeName() const override { return "OverlayButton"; }
};

// A plain rectangle of `color` that runs `onClick`, with its label in the middle.
platform::Object& overlayButton(platform::Engine& engine, const char* name, platform::Object& parent,
                                platform::Vec2 at, platform::Vec2 size, platform::Color color, std::string text,
                                float textSize, platform::Color textColor, std::function<void()> onClick);

}  // namespace app
