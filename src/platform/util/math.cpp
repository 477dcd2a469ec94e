/*
 * Builds and inverts affine transforms from Euler rotations. Each single-axis helper takes
 * radians, while the public functions take degrees and convert. Rotation order is fixed at z, x,
 * y, and swapping steps changes the result.
 */
#include "platform/util/math.h"

namespace platform {

namespace {
Vec3 rotX(Vec3 v, float r) {
    float c = std::cos(r), s = std::sin(r);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vec3 rotY(Vec3 v, float r) {
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vec3 rotZ(Vec3 v, float r) {
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 rotateEuler(Vec3 v, Vec3 e) {
    if (e.z != 0) v = rotZ(v, e.z * kDegToRad);
    if (e.x != 0) v = rotX(v, e.x * kDegToRad);
    if (e.y != 0) v = rotY(v, e.y * kDegToRad);
    return v;
}

Affine Affine::trs(Vec3 pos, Vec3 e, Vec3 s) {
    if (e == Vec3{}) return {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, pos};
    // Each column is a scaled axis, then rotated, so scale acts before rotation: z = 90 with x
    // scale 2 gives ax of about (0, 2, 0).
    return {rotateEuler({s.x, 0, 0}, e), rotateEuler({0, s.y, 0}, e), rotateEuler({0, 0, s.z}, e), pos};
}

namespace {
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float dot3(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

Affine Affine::inverse() const {
    // The rows of the inverse of [ax ay az] are the cross products of pairs of columns over the determinant.
    Vec3 r0 = cross(ay, az), r1 = cross(az, ax), r2 = cross(ax, ay);
    float det = dot3(ax, r0);
    if (std::fabs(det) < 1e-12f) return {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // zero scale
    float inv = 1.0f / det;
    // Scale (2, 4, 1) has det 8 and r0 = (4, 0, 0), so the inverse x scale is 4 / 8 = 0.5.
    Affine m{{r0.x * inv, r1.x * inv, r2.x * inv},
             {r0.y * inv, r1.y * inv, r2.y * inv},
             {r0.z * inv, r1.z * inv, r2.z * inv},
             {}};
    // Needs the finished inverse columns: it carries the old translation back through them,
    // negated.
    m.t = -m.vector(t);
    return m;
}

}  // namespace platform
