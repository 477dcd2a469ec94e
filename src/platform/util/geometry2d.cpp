/*
 * Places boxes and circles in the world from a transform, then answers overlap, containment,
 * closest point and ray queries on them. Point queries on a box work in its own frame, where it is
 * a plain range on each axis; this relies on the unit, perpendicular axes that makeObb() sets up.
 * Overlap and containment allow kGeometryEpsilon of slack, so touching shapes count as
 * overlapping. raycast() normalises the direction and handles an origin inside the shape before it
 * calls rayBox() or rayCircle(), which depend on both.
 */
#include "platform/util/geometry2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

constexpr Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}
constexpr float lengthSq(Vec2 v) {
    return dot(v, v);
}

// The dot products are true coordinates only because the axes have unit length and are
// perpendicular; toWorld() is the inverse under the same condition.
Vec2 toLocal(const Obb& b, Vec2 p) {
    Vec2 d = p - b.center;
    return {dot(d, b.axisX), dot(d, b.axisY)};
}
Vec2 toWorld(const Obb& b, Vec2 local) {
    return b.center + b.axisX * local.x + b.axisY * local.y;
}
// std::clamp needs low <= high, so the half extents must not be negative.
Vec2 clampToBox(const Obb& b, Vec2 local) {
    return {std::clamp(local.x, -b.half.x, b.half.x), std::clamp(local.y, -b.half.y, b.half.y)};
}

// Radius of the box's shadow on the unit axis `n`.
float projectedRadius(const Obb& b, Vec2 n) {
    return b.half.x * std::fabs(dot(b.axisX, n)) + b.half.y * std::fabs(dot(b.axisY, n));
}

// Compares squares to avoid a root. The slack is added before squaring so that it stays a
// distance; the radius must not be negative, as squaring would hide the sign.
bool within(float distSq, float radius) {
    float r = radius + kGeometryEpsilon;
    return distSq <= r * r;
}

bool overlapBoxBox(const Obb& a, const Obb& b) {
    // Two convex polygons are apart exactly when some edge normal separates them; boxes have four.
    Vec2 d = b.center - a.center;
    for (Vec2 n : {a.axisX, a.axisY, b.axisX, b.axisY}) {
        // With half extents of 1 and centres 3 apart along x, 3 > 1 + 1 on the first axis, so the
        // boxes are apart.
        if (std::fabs(dot(d, n)) > projectedRadius(a, n) + projectedRadius(b, n) + kGeometryEpsilon)
            return false;
    }
    return true;
}

bool overlapBoxCircle(const Obb& b, const Circle& c) {
    Vec2 local = toLocal(b, c.center);
    // A centre inside the box is its own nearest point, so the distance is 0 and even a zero
    // radius overlaps.
    return within(lengthSq(local - clampToBox(b, local)), c.radius);
}

bool overlapCircleCircle(const Circle& a, const Circle& b) {
    return within(lengthSq(b.center - a.center), a.radius + b.radius);
}

// std::visit picks the overload by the two held types, so a new kind of shape needs a pairing with
// each existing one in both orders.
struct OverlapVisitor {
    bool operator()(const Obb& a, const Obb& b) const { return overlapBoxBox(a, b); }
    bool operator()(const Obb& a, const Circle& b) const { return overlapBoxCircle(a, b); }
    bool operator()(const Circle& a, const Obb& b) const { return overlapBoxCircle(b, a); }
    bool operator()(const Circle& a, const Circle& b) const { return overlapCircleCircle(a, b); }
};

bool containsBox(const Obb& b, Vec2 p) {
    Vec2 l = toLocal(b, p);
    return std::fabs(l.x) <= b.half.x + kGeometryEpsilon && std::fabs(l.y) <= b.half.y + kGeometryEpsilon;
}
bool containsCircle(const Circle& c, Vec2 p) {
    return within(lengthSq(p - c.center), c.radius);
}

// Slab test in the box's frame; the origin is known to be outside.
std::optional<RayHit> rayBox(const Obb& b, Vec2 origin, Vec2 dir, float maxDistance) {
    Vec2 lo = toLocal(b, origin);
    const float o[2] = {lo.x, lo.y};
    const float d[2] = {dot(dir, b.axisX), dot(dir, b.axisY)};
    const float h[2] = {b.half.x, b.half.y};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The ray is inside the box from its latest slab entry to its earliest slab exit.
    float tEnter = -kInf, tExit = kInf;
    int enterAxis = -1;
    for (int i = 0; i < 2; ++i) {
        // Dividing by zero here could give NaN when the origin lies exactly on a face.
        if (d[i] == 0.0f) {
            if (std::fabs(o[i]) > h[i]) return std::nullopt;  // parallel and outside this slab
            continue;
        }
        // For a half extent of 1, an origin at -3 and a direction of 1, the slab spans t = 2 to t
        // = 4. A negative direction yields the pair reversed, hence the swap.
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The strict comparison keeps the x axis on an exact corner hit, so the normal is still
        // one face's.
        if (t1 > tEnter) tEnter = t1, enterAxis = i;
        tExit = std::min(tExit, t2);
    }
    // In turn: no slab was crossed, the ray misses, the box is behind, or it is out of reach.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
    Vec2 axis = enterAxis == 0 ? b.axisX : b.axisY;
    return RayHit{origin + dir * tEnter, d[enterAxis] > 0 ? -axis : axis, tEnter};
}

std::optional<RayHit> rayCircle(const Circle& c, Vec2 origin, Vec2 dir, float maxDistance) {
    // |m + t*dir| = r with unit dir: t^2 + 2bt + cc = 0.
    Vec2 m = origin - c.center;
    float b = dot(m, dir);
    if (b > 0.0f) return std::nullopt;  // outside and heading away
    // For a centre 5 ahead and a radius of 1, b = -5, cc = 24 and disc = 1, so t = 4, the near
    // side.
    float cc = lengthSq(m) - c.radius * c.radius;
    float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root is the entry point; max() absorbs rounding that would put it just behind
    // the origin.
    float t = std::max(-b - std::sqrt(disc), 0.0f);
    if (t > maxDistance) return std::nullopt;
    Vec2 point = origin + dir * t;
    Vec2 n = point - c.center;
    float len = n.length();
    // With a zero radius the hit can be the centre itself, which has no outward direction, so the
    // normal faces back along the ray.
    return RayHit{point, len > 0.0f ? n / len : -dir, t};
}

}  // namespace

Obb makeObb(const Affine& world, Vec2 offset, Vec2 size) {
    Vec2 ex = world.ax.xy(), ey = world.ay.xy();
    float lx = ex.length(), ly = ey.length();
    Obb b;
    b.center = world.point(Vec3(offset)).xy();
    // A zero scale on one axis still leaves a usable frame from the other.
    if (lx > 0.0f) {
        b.axisX = ex / lx;
    } else if (ly > 0.0f) {
        // The y axis turned a quarter clockwise: (0, 1) gives (1, 0).
        b.axisX = {ey.y / ly, -ey.x / ly};
    }
    // Taken from axisX rather than from ey, so the axes stay perpendicular even when the transform
    // is skewed.
    b.axisY = perp(b.axisX);
    if (dot(b.axisY, ey) < 0.0f) b.axisY = -b.axisY;  // mirrored: keep local +y where the object has it
    b.half = {std::fabs(size.x) * 0.5f * lx, std::fabs(size.y) * 0.5f * ly};
    return b;
}

Circle makeCircle(const Affine& world, Vec2 offset, float radius) {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scales 2 and 3
    // becomes 1.5.
    float scale = std::max(world.ax.xy().length(), world.ay.xy().length());
    return {world.point(Vec3(offset)).xy(), std::max(radius, 0.0f) * scale};
}

Rect bounds(const Shape& s) {
    if (const auto* c = std::get_if<Circle>(&s)) {
        return {c->center - Vec2{c->radius, c->radius}, Vec2{c->radius, c->radius} * 2.0f};
    }
    const auto& b = std::get<Obb>(s);
    // Adds both half axes' reach along world x and y: a box with half extents of 1 turned by 45
    // degrees reaches about 1.414 each way.
    Vec2 e{b.half.x * std::fabs(b.axisX.x) + b.half.y * std::fabs(b.axisY.x),
           b.half.x * std::fabs(b.axisX.y) + b.half.y * std::fabs(b.axisY.y)};
    return {b.center - e, e * 2.0f};
}

bool overlaps(const Shape& a, const Shape& b) {
    return std::visit(OverlapVisitor{}, a, b);
}

bool containsPoint(const Shape& s, Vec2 p) {
    if (const auto* c = std::get_if<Circle>(&s)) return containsCircle(*c, p);
    return containsBox(std::get<Obb>(s), p);
}

Vec2 closestPoint(const Shape& s, Vec2 p) {
    if (const auto* c = std::get_if<Circle>(&s)) {
        Vec2 d = p - c->center;
        float distSq = lengthSq(d);
        // Returning here also keeps a point at the centre from dividing by zero below.
        if (distSq <= c->radius * c->radius) return p;
        return c->center + d * (c->radius / std::sqrt(distSq));
    }
    const auto& b = std::get<Obb>(s);
    Vec2 local = toLocal(b, p);
    Vec2 clamped = clampToBox(b, local);
    return clamped == local ? p : toWorld(b, clamped);  // return p untouched rather than round-tripped
}

std::optional<RayHit> raycast(const Shape& s, Vec2 origin, Vec2 direction, float maxDistance) {
    float len = direction.length();
    // The negated comparison rejects a NaN distance as well as a negative one.
    if (len == 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
    Vec2 dir = direction / len;
    // Must come before the per-shape tests, which assume an outside origin; rayBox() would report
    // a miss from inside, as its entry lies behind.
    if (containsPoint(s, origin)) return RayHit{origin, -dir, 0.0f};
    if (const auto* c = std::get_if<Circle>(&s)) return rayCircle(*c, origin, dir, maxDistance);
    return rayBox(std::get<Obb>(s), origin, dir, maxDistance);
}

std::optional<RayHit> linecast(const Shape& s, Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    // A segment of no length has no direction for raycast(), so it becomes a point test with a
    // zero normal.
    if (d == Vec2{}) {
        if (containsPoint(s, from)) return RayHit{from, {}, 0.0f};
        return std::nullopt;
    }
    return raycast(s, from, d, d.length());
}

}  // namespace platform
