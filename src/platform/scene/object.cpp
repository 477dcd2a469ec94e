#include "platform/scene/object.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace platform {

void RectLayout::setOffsetMin(Vec2 v) {
    Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectLayout::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

// Frames walk objects in the order they were made (tweens, ticks, colliders). Handed out from
// blocks in that order, they sit at an even stride, which the processor reads ahead; from the
// general heap, each with its components and names between, a big scene misses the cache on
// nearly every one. Freed objects are reused, newest first. Main thread only, like the objects.
// Sanitized builds take the general heap, so a use after free is still caught there.
namespace {
#if defined(__SANITIZE_ADDRESS__)
#define DRESSUP_POOL_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRESSUP_POOL_OBJECTS 0
#endif
#endif
#ifndef DRESSUP_POOL_OBJECTS
#define DRESSUP_POOL_OBJECTS 1
#endif
constexpr bool kPoolObjects = DRESSUP_POOL_OBJECTS;

class ObjectBlocks {
public:
    void* take() {
        if (free_) {
            FreeSlot* s = free_;
            free_ = s->next;
            return s;
        }
        if (left_ == 0) {
            next_ = static_cast<std::byte*>(
                ::operator new(kPerBlock * sizeof(Object), std::align_val_t{alignof(Object)}));
            left_ = kPerBlock;
        }
        void* p = next_;
        next_ += sizeof(Object);
        --left_;
        return p;
    }
    void give(void* p) { free_ = new (p) FreeSlot{free_}; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t kPerBlock = 256;
    FreeSlot* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

// Never destroyed: objects of static engines may go after it would.
ObjectBlocks& blocks() {
    static ObjectBlocks* b = new ObjectBlocks;
    return *b;
}
}  // namespace

void* Object::operator new(std::size_t size) {
    // Object is final: `size` is always its own.
    if (!kPoolObjects) return ::operator new(size, std::align_val_t{alignof(Object)});
    return blocks().take();
}

void Object::operator delete(void* p) {
    if (!p) return;
    if (!kPoolObjects) return ::operator delete(p, std::align_val_t{alignof(Object)});
    blocks().give(p);
}

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    ++engine_->objectCount_;
    engine_->touchHierarchy();
}

Object::~Object() {
    // Children and components go with us; components first, so their handles to us read empty.
    components_.clear();
    children_.clear();
    --engine_->objectCount_;
    engine_->touchHierarchy();
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->refreshActivity(*this);
}

Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::find(std::string_view path) const {
    const Object* o = this;
    while (o && !path.empty()) {
        std::size_t slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(o);
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::detachFromParent(std::unique_ptr<Object>& out) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    out = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    dirtyPlacement();
    engine_->touchHierarchy();
}

void Object::adopt(std::unique_ptr<Object> child, std::size_t index) {
    child->parent_ = this;
    child->dirtyPlacement();
    child->setSceneRecursive(scene_);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
    engine_->touchHierarchy();
}

void Object::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == this || (parent && parent->isChildOf(*this))) return;  // no cycles
    Vec3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();
    std::unique_ptr<Object> self;
    Scene* scene = scene_;
    detachFromParent(self);
    if (parent) {
        parent->adopt(std::move(self), parent->children_.size());
    } else {
        setSceneRecursive(scene);
        scene->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    engine_->refreshActivity(*this);
}

std::size_t Object::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = siblingIndex();
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + std::ptrdiff_t(from));
    list.insert(list.begin() + std::ptrdiff_t(index), std::move(self));
    engine_->touchHierarchy();
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    attachComponent(std::move(c));
    return ref;
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->touchHierarchy();
    engine_->syncComponent(ref);
}

// ---- placement ----

void Object::markSizeStale() {
    sizeStale_ = true;
    for (auto& c : children_) c->dirtySize();
}

void Object::markWorldStale() {
    worldStale_ = true;
    for (auto& c : children_) c->dirtyWorld();
}

// Objects without a rectangle keep a size of nothing, so that an object marked fresh always has
// fresh ancestors and the marking walks above can stop early.
void Object::refreshSize() const {
    if (!sizeStale_) return;
    if (parent_) parent_->refreshSize();
    if (rect_) {
        // The pivot sits at the anchor reference point (the anchors' box, interpolated by the
        // pivot) plus the anchored position, in the parent's pivot-relative space.
        const Vec2 ps = parentRectSize();
        const Vec2 parentMin = -(ps * parentPivot());
        const Vec2 anchorRef = rect_->anchorMin + (rect_->anchorMax - rect_->anchorMin) * rect_->pivot;
        cachedRectSize_ = ps * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
        cachedAnchorBase_ = parentMin + ps * anchorRef;
    } else {
        cachedRectSize_ = {};
    }
    sizeStale_ = false;
}

void Object::refreshWorld() const {
    if (!worldStale_) return;
    if (parent_) parent_->refreshWorld();
    const Affine local = localMatrix();
    cachedWorld_ = parent_ ? parent_->cachedWorld_ * local : local;
    worldStale_ = false;
}

Vec2 Object::parentRectSize() const {
    if (!parent_ || !parent_->rect_) return {};
    parent_->refreshSize();
    return parent_->cachedRectSize_;
}

Vec2 Object::parentPivot() const {
    return parent_ && parent_->rect_ ? parent_->rect_->pivot : Vec2{0.5f, 0.5f};
}

Vec2 Object::rectSize() const {
    if (!rect_) return {};
    refreshSize();
    return cachedRectSize_;
}

Rect Object::localRect() const {
    Vec2 size = rectSize();
    Vec2 pivot = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    return {-(size * pivot), size};
}

void Object::setLocalEulerAngles(Vec3 e) {
    if (e == localEuler_) return;
    localEuler_ = e;
    dirtyWorld();
}

void Object::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    dirtyWorld();
}

Affine Object::localMatrix() const {
    return Affine::trs(localPosition(), localEuler_, localScale_);
}

void Object::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().point(p) : p);
}

Vec3 Object::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Object* o = parent_; o; o = o->parent_) e += o->localEuler_;
    return e;
}

void Object::setEulerAngles(Vec3 e) {
    setLocalEulerAngles(parent_ ? e - parent_->eulerAngles() : e);
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_) s = s * o->localScale_;
    return s;
}

RectLayout& Object::rect() {
    // From here on the rectangle places the object (x and y); a fresh one sits on its anchors, as
    // content and layout code expect when they give anchors before positions.
    if (!rect_) rect_.emplace();
    dirtyPlacement();
    return *rect_;
}

void Object::setAnchors(Vec2 min, Vec2 max) {
    if (rect_ && rect_->anchorMin == min && rect_->anchorMax == max) return;
    RectLayout& r = rect();
    r.anchorMin = min;
    r.anchorMax = max;
}

// A pivot moves this object's anchor base and its children's (they hang from its lower left),
// so it marks the sizes as well; an anchored position moves the object and what is below it only.
void Object::setPivot(Vec2 pivot) {
    if (!rect_) rect();
    if (rect_->pivot == pivot) return;
    rect_->pivot = pivot;
    dirtyPlacement();
}

void Object::setAnchoredPosition(Vec2 p) {
    if (!rect_) rect();
    if (rect_->anchoredPosition == p) return;
    rect_->anchoredPosition = p;
    dirtyWorld();
}

void Object::setSizeDelta(Vec2 s) {
    if (rect_ && rect_->sizeDelta == s) return;
    rect().sizeDelta = s;
}

void Object::setOffsets(Vec2 min, Vec2 max) {
    RectLayout& r = rect();
    r.sizeDelta = max - min;
    r.anchoredPosition = min + r.sizeDelta * r.pivot;
}

void Object::setRectSize(Vec2 size) {
    const Vec2 delta = size - parentRectSize() * ((rect_ ? rect_->anchorMax - rect_->anchorMin : Vec2{}));
    setSizeDelta(delta);
}

// ---- scene ----

Object* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

Object* Scene::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    Object* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
}

}  // namespace platform
