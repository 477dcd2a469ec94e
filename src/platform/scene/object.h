// Scene objects: a name, an active flag, a collision layer, a placement, children and components.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/util/prefetch.h"

namespace platform {

class Component;
class Engine;
class Scene;

// An interface rectangle, laid out inside its parent's rectangle.
// The stored values are the anchors, pivot, anchored position and size delta; the lower-left and
// upper-right offsets are derived from them (offsetMin = anchoredPosition - sizeDelta * pivot).
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return offsetMin() + sizeDelta; }
    // Moves the lower-left corner, keeping the upper-right one.
    void setOffsetMin(Vec2 v);
    // Moves the upper-right corner, keeping the lower-left one.
    void setOffsetMax(Vec2 v);
};

class alignas(64) Object final : public Referent {
public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects come from blocks of their own (see object.cpp), so those made one after another lie
    // one after another in memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    // Identity and activity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation hooks run at once, in hierarchy order (see docs/ARCHITECTURE.md).
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // The template this object was placed from in authored content ("Shared/Bubble"), when it is
    // the root of such a placement; empty otherwise. Writing content back keeps the link.
    const std::string& templateSource() const { return templateSource_; }
    void setTemplateSource(std::string path) { templateSource_ = std::move(path); }
    // True from destroy() until the end of the frame, when the object goes.
    bool destroyPending() const { return destroyPending_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const { return *engine_; }

    // Hierarchy
    Object* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Object* findChild(std::string_view name) const;
    // A child path such as "Book/Page0/Cell2"; nullptr when a step is missing.
    Object* find(std::string_view path) const;
    // The names from the scene root down to this object, joined by '/'.
    std::string path() const;
    // Moves under `parent` (nullptr: the scene root) as its last child. With `keepWorld`, the world
    // position, rotation and scale stay as they were; otherwise the local ones do.
    void setParent(Object* parent, bool keepWorld = true);
    bool isChildOf(const Object& ancestor) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(~std::size_t(0)); }

    // Components
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    // A component made elsewhere (by the content loader, from the registry).
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first T on this object or the nearest ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Every T on this object and below, in hierarchy order.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }

    // Placement. Rotations are Euler angles in degrees, applied z, then x, then y.
    // The world matrix and the rectangle's size are worked out on the first read after a change
    // and kept; a change marks the object and everything below it once.
    Vec3 localPosition() const {
        if (!rect_) return localPosition_;
        if (sizeStale_) refreshSize();
        const Vec2 p = cachedAnchorBase_ + rect_->anchoredPosition;
        return {p.x, p.y, localPosition_.z};
    }
    // Inline: tweens and per-frame behaviours call it for hundreds of objects a frame.
    void setLocalPosition(Vec3 p) {
        const Vec3 now = localPosition();
        if (p == now) return;
        if (rect_) rect_->anchoredPosition += p.xy() - now.xy();
        localPosition_ = p;
        dirtyWorld();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const { return worldMatrix().t; }
    void setPosition(Vec3 p);
    // World rotation as the sum of the Euler angles up the chain (exact for rotations about z).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    // World scale as the product of the local scales up the chain (ignores rotation).
    Vec3 lossyScale() const;
    Affine localMatrix() const;
    // Starts reading what a placement read or write touches (its fields and the kept matrix),
    // for loops that will reach this object a few steps on.
    void prefetchPlacement() const { prefetch(this, 3); }
    Affine worldMatrix() const {
        if (worldStale_) refreshWorld();
        return cachedWorld_;
    }

    // Interface rectangle: present on interface nodes only.
    bool hasRect() const { return rect_.has_value(); }
    // Creates a default rectangle on first use. Writing through the reference must come before the
    // next read of the placement: taking it marks the placement for working out again.
    RectLayout& rect();
    const RectLayout* rectIfAny() const { return rect_ ? &*rect_ : nullptr; }
    // The rectangle's size in its own units (before scale).
    Vec2 rectSize() const;
    // The rectangle relative to its pivot, in local units.
    Rect localRect() const;
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setOffsets(Vec2 min, Vec2 max);
    Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s);
    // Sets the width and height, keeping the anchors (the size delta absorbs the difference).
    void setRectSize(Vec2 size);

private:
    friend class Engine;
    friend class Scene;
    Object(Engine& engine, std::string name);
    void attachComponent(std::unique_ptr<Component> c);
    void detachFromParent(std::unique_ptr<Object>& out);
    void adopt(std::unique_ptr<Object> child, std::size_t index);
    void setSceneRecursive(Scene* scene);
    Vec2 parentRectSize() const;
    Vec2 parentPivot() const;
    // Mark this object's kept rectangle size (or world matrix) and those below it stale. A stale
    // object's descendants are all stale, so the walk stops at one that already is.
    void dirtySize() {
        if (!sizeStale_) markSizeStale();
    }
    void dirtyWorld() {
        if (!worldStale_) markWorldStale();
    }
    void markSizeStale();
    void markWorldStale();
    void dirtyPlacement() { dirtySize(), dirtyWorld(); }
    void refreshSize() const;
    void refreshWorld() const;

    Engine* engine_;
    // What placing an object reads, together and first (the object starts on a cache line), since
    // frames read it for many objects.
    Object* parent_ = nullptr;
    std::optional<RectLayout> rect_;
    Vec3 localPosition_{};
    // Worked out from the placement fields and the parent's; kept until marked stale. The anchor
    // base is where the anchors put the pivot before the anchored position is added, so reading
    // a rectangle's position needs nothing of the parent's.
    mutable bool sizeStale_ = true, worldStale_ = true;
    mutable Vec2 cachedRectSize_{};
    mutable Vec2 cachedAnchorBase_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine cachedWorld_{};
    std::string name_;
    std::string templateSource_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int layer_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides a linked object; an empty link is left alone (content may leave it out).
inline void setActive(const Handle<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

}  // namespace platform
