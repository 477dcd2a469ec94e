// 2D triggers: box and circle colliders that follow their object's world placement, contact
// callbacks when two start or stop overlapping, and point, closest-point, ray and line queries.
//
// Contacts are tested between colliders of which at least one belongs to a Body (on its object or
// an ancestor); colliders of the same body never touch each other. A contact is reported to the
// components of each collider's object and, when the body sits on another object up the
// hierarchy, to the components of the body's object too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/util/geometry2d.h"

namespace platform {

class Engine;

// Layer masks: bit n stands for collision layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask(0);
constexpr LayerMask layerBit(int layer) {
    return LayerMask(1) << layer;
}

class Body;

class Collider : public Component {
public:
    Vec2 offset{0, 0};  // centre in local units
    // The shape as placed in the world now.
    virtual Shape worldShape() const = 0;
    // The body this collider belongs to (on its object or the nearest ancestor), or nullptr.
    Body* body() const;
    int layer() const { return object().layer(); }
    bool overlapPoint(Vec2 world) const { return containsPoint(worldShape(), world); }
    Vec2 closestPoint(Vec2 world) const { return platform::closestPoint(worldShape(), world); }
    // Ends this collider's contacts while it still exists, so the survivors hear OnTriggerExit.
    // Subclasses that override it must call it.
    void OnDestroy() override;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    Vec2 size{100, 100};
    Shape worldShape() const override;
    const char* typeName() const override { return "BoxCollider"; }
};

class CircleCollider : public ComponentOf<CircleCollider, Collider> {
public:
    float radius = 50;
    Shape worldShape() const override;
    const char* typeName() const override { return "CircleCollider"; }
};

// Makes the colliders on its object and below one moving body (the hand and what it carries).
class Body : public ComponentOf<Body> {
public:
    const char* typeName() const override { return "Body"; }
};

struct PhysicsHit {
    Collider* collider = nullptr;
    Vec2 point, normal;
    float distance = 0;
};

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();

    // The first enabled collider (in hierarchy order) on the layers of `mask` containing the point.
    Collider* overlapPoint(Vec2 world, LayerMask mask = kAllLayers) const;
    // The nearest hit along the ray, within `maxDistance`.
    std::optional<PhysicsHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      LayerMask mask = kAllLayers) const;
    std::optional<PhysicsHit> linecast(Vec2 from, Vec2 to, LayerMask mask = kAllLayers) const;
    std::size_t contactCount() const;

    // Called by the engine each frame: places the colliders and reports new and ended contacts.
    void step();

    struct Impl;

private:
    friend class Collider;
    void colliderDestroyed(Collider& collider);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
