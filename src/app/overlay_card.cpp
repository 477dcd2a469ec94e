/*
 * Builds the basic parts of a card drawn over the game. A caller makes a root canvas, hangs
 * stretched panels, labels and buttons below it, and activates the root to show them. The engine
 * creates the objects, and the functions hand back references for further changes.
 */
#include "app/overlay_card.h"

namespace app {

using platform::Object;

Object& overlayRoot(platform::Engine& engine, const char* name) {
    Object& root = engine.createObject(name);
    root.setActive(false);
    root.addComponent<platform::Canvas>().mode = platform::Canvas::Mode::Overlay;
    root.addComponent<platform::SortLayer>().order = 10000;  // over every other interface
    engine.keepAcrossScenes(root);
    return root;
}

Object& stretched(platform::Engine& engine, const char* name, Object& parent) {
    Object& o = engine.createObject(name, &parent);
    // Anchors on the parent's opposite corners with no extra size make the rectangle exactly the
    // parent's: 1080 by 1920 inside a parent of 1080 by 1920.
    o.rect().anchorMin = {0, 0};
    o.rect().anchorMax = {1, 1};
    o.rect().sizeDelta = {0, 0};
    return o;
}

platform::Text& label(platform::Engine& engine, const char* name, Object& parent, platform::Vec2 at, float size,
                      std::string text, platform::Color color) {
    Object& o = engine.createObject(name, &parent);
    o.rect().anchoredPosition = at;
    // The box grows with the text: size 40 gives a height of 60, at a fixed width of 900.
    o.rect().sizeDelta = {900, size * 1.5f};
    platform::Text& t = o.addComponent<platform::Text>();
    t.fontSize = size;
    t.text = std::move(text);
    t.color = color;
    return t;
}

Object& overlayButton(platform::Engine& engine, const char* name, Object& parent, platform::Vec2 at,
                      platform::Vec2 size, platform::Color color, std::string text, float textSize,
                      platform::Color textColor, std::function<void()> onClick) {
    Object& b = engine.createObject(name, &parent);
    b.rect().anchoredPosition = at;
    b.rect().sizeDelta = size;
    b.addComponent<platform::Image>().color = color;
    b.addComponent<OverlayButton>().onClick = std::move(onClick);
    label(engine, "Label", b, {0, 0}, textSize, std::move(text), textColor);
    return b;
}

}  // namespace app
