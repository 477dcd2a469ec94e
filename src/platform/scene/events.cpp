/*
 * Turns the pointer state of each frame into calls on handler components. A press hit-tests the
 * draw list and remembers, as handles, which objects up the parent chain take clicks and drags.
 * Held frames feed the drag through those handles, and the release ends in either a drop or a
 * click, then clears them for the next press.
 */
#include "platform/scene/events.h"

#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/scene/widgets.h"

namespace platform {

namespace {
// The first active component of type H on `o`.
template <class H>
H* handlerOn(Object* o) {
    if (!o) return nullptr;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) return h;
    }
    return nullptr;
}
}  // namespace

// With no handler found, `owner` is set to nullptr, so a caller can store it without checking the
// result.
template <class H>
H* EventSystem::handlerUpFrom(Object* o, Object** owner) {
    for (; o; o = o->parent()) {
        if (H* h = handlerOn<H>(o)) {
            if (owner) *owner = o;
            return h;
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

Object* EventSystem::hitTest(Vec2 screen) const {
    const std::vector<DrawItem>& items = drawList_.get(engine_);
    // Later items are drawn over earlier ones, so the walk runs backwards.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->receivesTouches || !g->isActiveAndEnabled()) continue;
        Vec2 local;
        if (screenToLocal(g->object(), it->canvas, screen, local) && g->containsLocal(local))
            return &g->object();
    }
    return nullptr;
}

void EventSystem::update(const Input& input) {
    const Vec2 pos = input.pointerPosition();
    auto event = [&](Object* hit) {
        return PointerEvent{pos, pressPosition_, input.pointerDelta(), pressed_.get(), hit};
    };

    if (input.pointerWentDown()) {
        Object* hit = hitTest(pos);
        pressed_ = hit;
        pressPosition_ = pos;
        dragging_ = false;
        Object* owner = nullptr;
        handlerUpFrom<ClickHandler>(hit, &owner);
        clickHandler_ = owner;
        // An object that takes the drag's beginning wins even over a nearer one with only
        // DragHandler; the second search overwrites `owner`.
        if (!handlerUpFrom<DragBeginHandler>(hit, &owner)) handlerUpFrom<DragHandler>(hit, &owner);
        dragHandler_ = owner;
        if (PressHandler* h = handlerUpFrom<PressHandler>(hit, &owner)) {
            pressHandler_ = owner;
            h->OnPointerPress(event(hit));
        }
        return;  // a press never drags or releases in the same frame
    }

    if (input.pointerHeld()) {
        // With the threshold at 10, a press at (100, 100) held at (106, 108) has travelled exactly
        // 10 and begins the drag. OnDrag can follow in this same frame.
        if (!dragging_ && dragHandler_ && distance(pos, pressPosition_) >= dragThreshold) {
            dragging_ = true;
            if (auto* h = handlerOn<DragBeginHandler>(dragHandler_.get())) h->OnDragBegin(event(nullptr));
        }
        if (dragging_ && input.pointerDelta() != Vec2{})
            if (auto* h = handlerOn<DragHandler>(dragHandler_.get())) h->OnDrag(event(nullptr));
        return;
    }

    if (!input.pointerWentUp()) return;
    Object* hit = hitTest(pos);
    PointerEvent e = event(hit);
    if (auto* h = handlerUpFrom<ReleaseHandler>(pressed_.get())) h->OnPointerRelease(e);
    if (dragging_) {
        if (auto* h = handlerOn<DragEndHandler>(dragHandler_.get())) h->OnDragEnd(e);
        if (auto* h = handlerUpFrom<DropHandler>(hit)) h->OnDrop(e);
    } else if (clickHandler_) {
        // The click compares handler owners, not hit elements: pressing a button's label and
        // releasing on its icon still clicks. Once a drag began, no click follows.
        Object* owner = nullptr;
        ClickHandler* h = handlerUpFrom<ClickHandler>(hit, &owner);
        if (h && owner == clickHandler_.get()) h->OnPointerClick(e);
    }
    pressed_.reset();
    pressHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
    dragging_ = false;
}

}  // namespace platform
