// World-space 2D shapes for trigger colliders: overlap, point and ray queries. No allocation.
#pragma once

#include <optional>
#include <variant>

#include "platform/util/math.h"

namespace platform {

// Oriented box: unit, perpendicular axes and the half extent along each.
struct Obb {
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1};
    Vec2 half;
};

struct Circle {
    Vec2 center;
    float radius = 0;
};

using Shape = std::variant<Obb, Circle>;

struct RayHit {
    Vec2 point;
    Vec2 normal;  // unit, facing back along the ray
    float distance = 0;
};

// Slack for round-off in overlap and containment, so shapes that touch after rotation still count.
inline constexpr float kGeometryEpsilon = 1e-5f;

// The box of `size` centred at local `offset`, placed by `world` (only its xy footprint is used).
// A skewed parallelogram (rotated child under a non-uniformly scaled parent) is approximated by the box
// on the transformed x axis and its perpendicular, keeping the transformed edge lengths.
Obb makeObb(const Affine& world, Vec2 offset, Vec2 size);
// Radius is scaled by the larger of the x/y scale magnitudes, so the circle never shrinks under squash.
Circle makeCircle(const Affine& world, Vec2 offset, float radius);

Rect bounds(const Shape& s);

// Touching counts as overlapping.
bool overlaps(const Shape& a, const Shape& b);
// Boundary counts as inside.
bool containsPoint(const Shape& s, Vec2 p);
// `p` itself when inside, otherwise the nearest boundary point.
Vec2 closestPoint(const Shape& s, Vec2 p);

// `direction` need not be unit; a zero direction never hits. A ray starting inside hits at distance 0
// with the origin as point and the normal opposite to the direction.
std::optional<RayHit> raycast(const Shape& s, Vec2 origin, Vec2 direction, float maxDistance);
// Segment query; distance is measured from `from`. A zero-length segment hits (with a zero normal) only
// when `from` is inside.
std::optional<RayHit> linecast(const Shape& s, Vec2 from, Vec2 to);

}  // namespace platform
