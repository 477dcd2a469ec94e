// Pointer events on interface elements: hit-testing of elements that receive touches, topmost first
// in draw order, and delivery to the nearest handler up the parent chain.
#pragma once

#include <vector>

#include "platform/scene/draw_list.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"

namespace platform {

class Component;
class Engine;
class Graphic;
class Input;
class Object;

struct PointerEvent {
    Vec2 position;              // screen pixels
    Vec2 pressPosition;         // where the press began
    Vec2 delta;                 // movement since the last frame
    Object* pressed = nullptr;  // the element the press hit (may be gone by a later event)
    Object* hit = nullptr;      // the element under the pointer now, or nullptr
};

// A component takes an event by deriving from its handler interface.
struct PressHandler {
    virtual void OnPointerPress(const PointerEvent& e) = 0;
    virtual ~PressHandler() = default;
};
struct ReleaseHandler {
    virtual void OnPointerRelease(const PointerEvent& e) = 0;
    virtual ~ReleaseHandler() = default;
};
struct ClickHandler {
    virtual void OnPointerClick(const PointerEvent& e) = 0;
    virtual ~ClickHandler() = default;
};
struct DragBeginHandler {
    virtual void OnDragBegin(const PointerEvent& e) = 0;
    virtual ~DragBeginHandler() = default;
};
struct DragHandler {
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual ~DragHandler() = default;
};
struct DragEndHandler {
    virtual void OnDragEnd(const PointerEvent& e) = 0;
    virtual ~DragEndHandler() = default;
};
struct DropHandler {
    virtual void OnDrop(const PointerEvent& e) = 0;
    virtual ~DropHandler() = default;
};

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // Pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10;

    // The topmost element that receives touches under `screen`, or nullptr.
    Object* hitTest(Vec2 screen) const;
    bool dragging() const { return dragging_; }

    // Called by the engine each frame after the input advanced.
    void update(const Input& input);

private:
    template <class H>
    static H* handlerUpFrom(Object* o, Object** owner = nullptr);

    Engine& engine_;
    Handle<Object> pressed_, pressHandler_, clickHandler_, dragHandler_;
    Vec2 pressPosition_;
    bool dragging_ = false;
    mutable DrawList drawList_;
};

}  // namespace platform
