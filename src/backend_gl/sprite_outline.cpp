#include "backend_gl/sprite_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace backend_gl {

using platform::Vec2;

namespace {

// Eight sides: a disc's outline then covers 83 % of its quad, in six triangles instead of two.
// More sides cut a little more fill but cost the rasteriser more triangle setup than they save.
constexpr int kSides = 8;
// Pictures whose outline covers more than this of their quad are drawn as the quad.
constexpr float kWorthIt = 0.9f;
constexpr float kSpare = 0.5f;  // texels

// Keeps the part of `polygon` where dot(n, p) <= limit.
std::vector<Vec2> clip(const std::vector<Vec2>& polygon, Vec2 n, float limit) {
    std::vector<Vec2> out;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % count];
        const float da = n.x * a.x + n.y * a.y - limit, db = n.x * b.x + n.y * b.y - limit;
        if (da <= 0) out.push_back(a);
        if ((da < 0) != (db < 0) && da != db) {
            const float t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

float area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

std::vector<Vec2> spriteOutline(const RgbaImage& image) {
    const int w = image.width, h = image.height;
    if (image.empty() || image.pixels.size() < std::size_t(w) * std::size_t(h) * 4) return {};
    // How far the picture reaches along each side's outward direction. Along a row the reach is
    // linear in x, so only each row's first and last texel that is not clear can hold it.
    Vec2 normals[kSides];
    float reach[kSides];
    for (int k = 0; k < kSides; ++k) {
        const double angle = 2 * std::numbers::pi * k / kSides;
        normals[k] = {float(std::cos(angle)), float(std::sin(angle))};
        reach[k] = -std::numeric_limits<float>::infinity();
    }
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(w) * 4;
        int first = 0;
        while (first < w && row[first * 4 + 3] == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (row[last * 4 + 3] == 0) --last;
        any = true;
        for (int k = 0; k < kSides; ++k) {
            const Vec2 n = normals[k];
            const float x = n.x >= 0 ? float(last + 1) : float(first);
            const float top = n.y >= 0 ? float(y + 1) : float(y);
            reach[k] = std::max(reach[k], n.x * x + n.y * top);
        }
    }
    if (!any) return {};
    std::vector<Vec2> polygon{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (int k = 0; k < kSides && !polygon.empty(); ++k) polygon = clip(polygon, normals[k], reach[k] + kSpare);
    if (polygon.size() < 3 || area(polygon) > kWorthIt * float(w) * float(h)) return {};
    // Corners closer than a hundredth of a texel are one corner (clip repeats some).
    auto same = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    std::vector<Vec2> kept;
    for (Vec2 p : polygon)
        if (kept.empty() || !same(p, kept.back())) kept.push_back(p);
    while (kept.size() > 1 && same(kept.front(), kept.back())) kept.pop_back();
    std::vector<Vec2> corners;
    for (Vec2 p : kept) corners.push_back({p.x / float(w), p.y / float(h)});
    return corners.size() >= 3 ? corners : std::vector<Vec2>{};
}

}  // namespace backend_gl
