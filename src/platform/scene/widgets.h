// Interface widgets: their state and behaviour (the back ends draw them).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/events.h"
#include "platform/assets/sprite.h"

namespace platform {

// Something drawn on an interface node: it has a colour and may receive touches.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool receivesTouches = true;
    // Whether the point (in this object's local units) lies on the element. Default: its rectangle.
    virtual bool containsLocal(Vec2 local) const;
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

// A sprite; without one it is a plain rectangle of its colour.
class Image : public ComponentOf<Image, Graphic> {
public:
    AssetRef<Sprite> sprite;
    bool preserveAspect = false;
    const char* typeName() const override { return "Image"; }
    // "image": the picture's resource path ("Art/UI/Popup/coin"), or "captured" for one made in play.
    void dumpSeen(nlohmann::ordered_json& entry) const override;
};

enum class TextAlign { Left, Center, Right };

// A text label; with rich text on, tags such as <color=#ff0000>, <b> and <size=40> style it.
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { receivesTouches = false; }
    std::string text;
    AssetRef<Font> font;  // none: the back end's default font
    bool richText = true;
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    const char* typeName() const override { return "Text"; }
};

// Listeners added by code and by the scene; called in the order added.
template <class... Args>
class Listeners {
public:
    void add(std::function<void(Args...)> f) { list_.push_back(std::move(f)); }
    void clear() { list_.clear(); }
    std::size_t size() const { return list_.size(); }
    void operator()(Args... args) const {
        auto copy = list_;  // a listener may add or clear listeners
        for (auto& f : copy) f(args...);
    }

private:
    std::vector<std::function<void(Args...)>> list_;
};

// A horizontal slider; pressing or dragging along its rectangle sets the value.
class Slider : public ComponentOf<Slider>, public PressHandler, public DragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Listeners<float> onValueChanged;
    // Shown by the value: the fill's rectangle reaches it, the handle sits on it.
    Handle<Object> fill, handle;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); listeners hear of a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerPress(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnLateTick() override;
    const char* typeName() const override { return "Slider"; }

private:
    float clampValue(float v) const;
    void setFromScreen(Vec2 screen);
    float value_ = 0;
};

class Toggle : public ComponentOf<Toggle>, public ClickHandler {
public:
    bool interactable = true;
    Listeners<bool> onValueChanged;
    Handle<Object> checkmark;  // shown while on
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void OnPointerClick(const PointerEvent& e) override;
    void OnLateTick() override;
    const char* typeName() const override { return "Toggle"; }

private:
    bool isOn_ = false;
};

// A one-line text field. A click focuses it; typed text arrives through typeText (keyboard back
// ends and tests), Enter or a click elsewhere ends the edit.
class InputField : public ComponentOf<InputField>, public ClickHandler {
public:
    enum class Content { Standard, Integer };
    Content content = Content::Standard;
    std::size_t characterLimit = 0;  // 0: none
    bool interactable = true;
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;
    Handle<Text> label;        // shows the text (with a caret while editing)
    Handle<Object> placeholder;  // shown while the text is empty

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool focused() const { return focused_; }
    void focus() { focused_ = interactable; }
    // Appends what was typed, dropping what the content type does not accept.
    void typeText(std::string_view typed);
    void endEdit();
    void OnPointerClick(const PointerEvent& e) override;
    void OnLateTick() override;
    const char* typeName() const override { return "InputField"; }

private:
    std::string text_;
    bool focused_ = false;
};

// Draws this node and its subtree in the given order band: higher bands above lower ones,
// whatever the hierarchy says.
class SortLayer : public ComponentOf<SortLayer> {
public:
    int order = 0;
    const char* typeName() const override { return "SortLayer"; }
};

// The root of an interface. An overlay canvas is laid over the screen in its own units (the
// reference resolution scaled to fit, blending width and height by `match`); a world canvas is a
// rectangle in the world, seen through the main camera.
class Canvas : public ComponentOf<Canvas> {
public:
    enum class Mode { Overlay, World };
    Mode mode = Mode::World;
    Vec2 referenceResolution{1080, 1920};
    float match = 0;  // 0: fit the width, 1: fit the height
    // The whole reference rectangle inside the screen, whatever its shape (the larger of the two
    // fits is dropped; `match` is then unused). The screen's extra room lies around it.
    bool fitInside = false;

    // Screen pixels per canvas unit (overlay); 1 for a world canvas.
    float scaleFactor() const;
    // For an overlay canvas: sizes and centres its own rectangle on the screen. Called each frame.
    void fitToScreen();
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    void OnCreate() override { fitToScreen(); }
    void OnLateTick() override { fitToScreen(); }
    const char* typeName() const override { return "Canvas"; }
};

// The screen point in `object`'s local units (through its overlay canvas, or the main camera at the
// object's depth). False when the object is scaled to nothing.
bool screenToLocal(const Object& object, Vec2 screen, Vec2& local);
// The same with the object's canvas (its first up the chain) already known.
bool screenToLocal(const Object& object, const Canvas* canvas, Vec2 screen, Vec2& local);
// The other way: where a point in `object`'s local units is on the screen.
Vec2 localToScreen(const Object& object, Vec2 local = {});

}  // namespace platform
