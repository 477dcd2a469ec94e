// Small value types for placement: vectors, colours, rectangles and affine matrices.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }  // component-wise
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }  // component-wise
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Moves `from` towards `to` by at most `maxStep`, landing on `to` when it is closer.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    Vec2 min;
    Vec2 size;
    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Column-major affine 3D transform: the columns are the images of the axes, then the translation.
struct Affine {
    Vec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, t{0, 0, 0};

    constexpr Vec3 point(Vec3 p) const { return ax * p.x + ay * p.y + az * p.z + t; }
    constexpr Vec3 vector(Vec3 v) const { return ax * v.x + ay * v.y + az * v.z; }
    constexpr Affine operator*(const Affine& o) const {
        return {vector(o.ax), vector(o.ay), vector(o.az), point(o.t)};
    }
    // Translation, then rotation by Euler angles in degrees (z, then x, then y), then scale.
    static Affine trs(Vec3 pos, Vec3 eulerDeg, Vec3 scale);
    Affine inverse() const;
};

// Rotation of a vector by Euler angles in degrees, applied z first, then x, then y.
Vec3 rotateEuler(Vec3 v, Vec3 eulerDeg);

}  // namespace platform
