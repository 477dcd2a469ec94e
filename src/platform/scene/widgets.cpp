/*
 * Turns pointer and keyboard input into widget state, and maps points between the screen and an
 * object's local units. Pointer handlers and typed text go through the setters, which normalise
 * the value, store it and call listeners only on a change. The late ticks then copy that state
 * into the linked objects, so a silent change shows too. Slider presses rely on the hit-test
 * functions at the end, which in turn use the scale of an overlay canvas.
 */
#include "platform/scene/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/util/json.h"

namespace platform {

bool Graphic::containsLocal(Vec2 local) const {
    return object().localRect().contains(local);
}

void Image::dumpSeen(Json& entry) const {
    if (!sprite) return;
    entry["image"] = sprite->resourcePath().empty() ? std::string("captured") : sprite->resourcePath();
}

// ---- slider ----

float Slider::clampValue(float v) const {
    // The bounds are sorted because a slider may run backwards, with minValue above maxValue, and
    // std::clamp needs its low bound first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    // Stored before the listeners run, so one that sets the same value again returns early instead
    // of recursing.
    value_ = v;
    onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 rather than a division by zero. A backwards range works: from 10 to
    // 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setFromScreen(Vec2 screen) {
    Vec2 local;
    if (!interactable || !screenToLocal(object(), screen, local)) return;
    Rect r = object().localRect();
    if (r.size.x <= 0) return;
    float t = std::clamp((local.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    setValue(lerp(minValue, maxValue, t));
}

void Slider::OnLateTick() {
    // The value is not clamped again when the limits change, so it can lie outside them: 0 in a
    // range of 1 to 5 gives -0.25, drawn as 0.
    const float t = std::clamp(normalizedValue(), 0.f, 1.f);
    if (Object* f = fill.get()) f->rect().anchorMax.x = t;
    if (Object* h = handle.get()) h->rect().anchorMin.x = h->rect().anchorMax.x = t;
}

void Slider::OnPointerPress(const PointerEvent& e) {
    setFromScreen(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    setFromScreen(e.position);
}

// ---- toggle ----

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) setIsOn(!isOn_);
}

void Toggle::OnLateTick() {
    if (Object* c = checkmark.get()) c->setActive(isOn_);
}

// ---- input field ----

void InputField::setText(std::string text) {
    if (characterLimit && text.size() > characterLimit) text.resize(characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged(text_);
}

void InputField::typeText(std::string_view typed) {
    if (!interactable) return;
    // Edits gather in a copy, so a batch of keys notifies the value listeners at most once.
    std::string next = text_;
    for (char ch : typed) {
        if (ch == '\b') {
            if (!next.empty()) next.pop_back();
            continue;
        }
        if (ch == '\n' || ch == '\r') {
            // The text is committed first, so value listeners run before the end-of-edit ones;
            // anything typed after the line break is dropped.
            setText(std::move(next));
            return endEdit();
        }
        if (content == Content::Integer) {
            bool sign = ch == '-' && next.empty();
            if (!sign && (ch < '0' || ch > '9')) continue;
        }
        if (characterLimit && next.size() >= characterLimit) break;
        next.push_back(ch);
    }
    setText(std::move(next));
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call does nothing and each edit ends once.
    focused_ = false;
    onEndEdit(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    focus();
}

void InputField::OnLateTick() {
    // Typing is handled before the label and placeholder are updated, so they show its result in
    // the same tick.
    if (focused_ && !engine().input().typed().empty()) typeText(engine().input().typed());
    if (Text* l = label.get()) {
        // The caret blinks twice a second while editing.
        const bool caret = focused_ && std::fmod(engine().time().realTime, 1.0) < 0.5;
        l->text = caret ? text_ + "|" : text_;
    }
    if (Object* p = placeholder.get()) p->setActive(text_.empty() && !focused_);
}

// ---- canvas ----

float Canvas::scaleFactor() const {
    if (mode == Mode::World) return 1;
    Vec2 screen = engine().screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (fitInside) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blend the width and height fits in log space, so that 0.5 is a fair middle.
    float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
    // With a 1080x1920 reference on a 1080x3840 screen, w is 0 and h is 1; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lerp(w, h, std::clamp(match, 0.0f, 1.0f)));
}

void Canvas::fitToScreen() {
    if (mode != Mode::Overlay) return;
    float s = scaleFactor();
    Vec2 size = engine().screenSize() / s;
    Object& o = object();
    o.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o.setPivot({0.5f, 0.5f});
    o.setSizeDelta(size);
    o.setLocalScale(Vec3::one());
    o.setLocalEulerAngles({});
    // Centring at half the size puts the canvas corner at the origin, which lets screenToCanvas
    // convert by division alone, with no offset.
    o.setPosition({size.x / 2, size.y / 2, 0});
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return screen / scaleFactor();
}
Vec2 Canvas::canvasToScreen(Vec2 canvas) const {
    return canvas * scaleFactor();
}

// ---- hit tests ----

bool screenToLocal(const Object& object, Vec2 screen, Vec2& local) {
    return screenToLocal(object, object.getComponentInParent<Canvas>(), screen, local);
}

bool screenToLocal(const Object& object, const Canvas* canvas, Vec2 screen, Vec2& local) {
    Vec3 world;
    Vec3 objWorld = object.position();
    if (canvas && canvas->mode == Canvas::Mode::Overlay) {
        world = Vec3(canvas->screenToCanvas(screen), objWorld.z);
    } else if (Camera* cam = object.engine().mainCamera()) {
        // The camera needs a distance to unproject a pixel; this one is measured along the world z
        // axis.
        float depth = objWorld.z - cam->object().position().z;
        world = cam->screenToWorld({screen.x, screen.y, depth});
    } else {
        world = Vec3(screen, objWorld.z);
    }
    Affine inv = object.worldMatrix().inverse();
    // Checked before `local` is written, so on failure the caller's value is left untouched.
    if (inv.ax == Vec3{0, 0, 0} && inv.ay == Vec3{0, 0, 0}) return false;  // scaled to nothing
    local = inv.point(world).xy();
    return true;
}

Vec2 localToScreen(const Object& object, Vec2 local) {
    const Vec3 world = object.worldMatrix().point(Vec3(local, 0));
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    if (canvas && canvas->mode == Canvas::Mode::Overlay) return canvas->canvasToScreen(world.xy());
    if (const Camera* cam = object.engine().mainCamera()) return cam->worldToScreen(world).xy();
    return world.xy();
}

}  // namespace platform
