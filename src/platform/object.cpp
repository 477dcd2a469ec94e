/*
 * Keeps the tree of objects and works out where each one sits. A parent owns its children and a
 * scene owns its roots, so moving an object hands its unique_ptr from one list to another. Changes
 * to the tree or to components tell the engine through touchHierarchy, while changes of activity
 * or parent go through refreshActivity. World placement is not stored: it is computed on each call
 * by walking up the parents, and an object with a rectangle takes x and y from its anchors rather
 * than from localPosition_.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace platform {

void RectLayout::setOffsetMin(Vec2 v) {
    // Read before sizeDelta changes, so the opposite corner stays put. With corners (10, 10) and
    // (110, 60) and a centred pivot, a new minimum of (30, 10) gives size (80, 50) and anchored
    // position (70, 35).
    Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectLayout::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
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

// Each part of the path names a direct child, and the first match is taken. An empty path gives
// this object itself.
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

// True at any depth, but false for the object itself, which is why setParent tests that case
// separately.
bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Ownership moves to `out`, and the emptied slot is erased. Without a parent the object must be
// among the roots of scene_; scene_ itself is left set.
void Object::detachFromParent(std::unique_ptr<Object>& out) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    out = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    engine_->touchHierarchy();
}

void Object::adopt(std::unique_ptr<Object> child, std::size_t index) {
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    // An index past the end means last.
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
    // Taken before detaching, because all three depend on the old parents.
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
    // The setters below work against the new parent, so they must come after the move. Without
    // keepWorld the local values stay and the object may jump.
    if (keepWorld) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. A parent scale of zero
        // cannot be undone, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    engine_->refreshActivity(*this);
}

std::size_t Object::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index is the place after removal: in A B C D, moving A to 2 gives B C A D.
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
    // The owner is set first, so the component already knows its object when the engine syncs it.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->touchHierarchy();
    engine_->syncComponent(ref);
}

// ---- placement ----

Vec2 Object::parentRectSize() const {
    // A parent without a rectangle counts as zero in size, which leaves sizeDelta as the whole
    // size of the child.
    return parent_ && parent_->rect_ ? parent_->rectSize() : Vec2{};
}

Vec2 Object::parentPivot() const {
    return parent_ && parent_->rect_ ? parent_->rect_->pivot : Vec2{0.5f, 0.5f};
}

// The anchors take a share of the parent and sizeDelta is added: anchors 0 to 1 in a parent 1000
// wide with a sizeDelta of -40 give 960.
Vec2 Object::rectSize() const {
    if (!rect_) return {};
    return parentRectSize() * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

Rect Object::localRect() const {
    Vec2 size = rectSize();
    Vec2 pivot = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    return {-(size * pivot), size};
}

Vec3 Object::localPosition() const {
    if (!rect_) return localPosition_;
    // The pivot sits at the anchor reference point (the anchors' box, interpolated by the pivot)
    // plus the anchored position, in the parent's pivot-relative space.
    Vec2 ps = parentRectSize();
    Vec2 parentMin = -(ps * parentPivot());
    // In a parent 1000 wide with a centred pivot, both anchors at 1 and an anchored x of -20 give
    // -500 + 1000 - 20 = 480.
    Vec2 anchorRef = rect_->anchorMin + (rect_->anchorMax - rect_->anchorMin) * rect_->pivot;
    Vec2 p = parentMin + ps * anchorRef + rect_->anchoredPosition;
    return {p.x, p.y, localPosition_.z};
}

void Object::setLocalPosition(Vec3 p) {
    if (rect_) {
        Vec3 now = localPosition();
        // The position follows anchoredPosition one for one, so adding the difference lands on `p`
        // without touching the anchors.
        rect_->anchoredPosition += p.xy() - now.xy();
    }
    localPosition_ = p;
}

Affine Object::localMatrix() const {
    return Affine::trs(localPosition(), localEuler_, localScale_);
}

Affine Object::worldMatrix() const {
    Affine m = localMatrix();
    for (const Object* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
    return m;
}

void Object::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().point(p) : p);
}

// Angles are summed axis by axis up the parents, not taken from the world matrix; setEulerAngles
// subtracts the same sum.
Vec3 Object::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Object* o = parent_; o; o = o->parent_) e += o->localEuler_;
    return e;
}

void Object::setEulerAngles(Vec3 e) {
    localEuler_ = parent_ ? e - parent_->eulerAngles() : e;
}

Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_) s = s * o->localScale_;
    return s;
}

RectLayout& Object::rect() {
    // From here on the rectangle places the object (x and y); a fresh one sits on its anchors, as
    // content and layout code expect when they give anchors before positions.
    if (!rect_) rect_ = std::make_unique<RectLayout>();
    return *rect_;
}

void Object::setOffsets(Vec2 min, Vec2 max) {
    RectLayout& r = rect();
    r.sizeDelta = max - min;
    r.anchoredPosition = min + r.sizeDelta * r.pivot;
}

void Object::setRectSize(Vec2 size) {
    RectLayout& r = rect();
    // Solves rectSize for sizeDelta, so the size comes out right under stretched anchors too. It
    // depends on the parent's size now and does not hold `size` if the parent is resized later.
    r.sizeDelta = size - parentRectSize() * (r.anchorMax - r.anchorMin);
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
    // A path without a slash is the root itself, and a missing root ends the search.
    if (!root || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
}

}  // namespace platform
