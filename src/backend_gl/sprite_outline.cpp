#include "backend_gl/sprite_outline.h"

#include "backend_gl/convex_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace backend_gl {

using platform::Vec2;

namespace {

// Eight sides (kSides): a disc's outline then covers 83 % of its quad, in six triangles instead of
// two. More sides cut a little more fill but cost the rasteriser more triangle setup than they save.
// Pictures whose outline covers more than this of their quad are drawn as the quad.
constexpr float kWorthIt = 0.9f;
constexpr float kSpare = 0.5f;  // texels
// Interiors smaller than this share of their quad are not worth testing against.
constexpr float kInteriorWorthIt = 0.25f;
constexpr int kSearchSteps = 10;  // halvings when the interior is fitted

// Keeps the part of `polygon` where dot(n, p) <= limit.
std::vector<Vec2> clip(const std::vector<Vec2>& polygon, Vec2 n, float limit) {
    std::vector<Vec2> out(polygon.size() + 1);
    out.resize(std::size_t(clipConvex(polygon.data(), int(polygon.size()), out.data(), n, limit)));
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

// The w x h quad cut by the eight half-planes dot(normals[k], p) <= limit[k].
std::vector<Vec2> cut(int w, int h, const float* limit) {
    std::vector<Vec2> polygon{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (int k = 0; k < kSides && !polygon.empty(); ++k) polygon = clip(polygon, kSideNormals[k], limit[k]);
    return polygon;
}

// The polygon's corners in the unit square, repeated ones dropped; empty when fewer than three.
std::vector<Vec2> unitCorners(const std::vector<Vec2>& polygon, int w, int h) {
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

// The outline in texels; empty when the picture is all clear.
std::vector<Vec2> outlinePolygon(const RgbaImage& image) {
    const int w = image.width, h = image.height;
    if (image.empty() || image.pixels.size() < std::size_t(w) * std::size_t(h) * 4) return {};
    // How far the picture reaches along each side's outward direction. Along a row the reach is
    // linear in x, so only each row's first and last texel that is not clear can hold it.
    const Vec2* normals = kSideNormals;
    float reach[kSides];
    for (float& r : reach) r = -std::numeric_limits<float>::infinity();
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
    float limit[kSides];
    for (int k = 0; k < kSides; ++k) limit[k] = reach[k] + kSpare;
    return cut(w, h, limit);
}

// The interior in texels; empty when there is too little of one.
std::vector<Vec2> interiorPolygon(const RgbaImage& image) {
    const int w = image.width, h = image.height;
    if (image.empty() || image.pixels.size() < std::size_t(w) * std::size_t(h) * 4) return {};
    // Texels whose eight neighbours are opaque too, counted along each row so that a run of them
    // is checked at once; their hull is as far as the interior may reach, their middle where it
    // grows from.
    std::vector<std::uint8_t> wide(std::size_t(w) * std::size_t(h), 0);  // opaque with both row neighbours
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(w) * 4 + 3;
        std::uint8_t* out = wide.data() + std::size_t(y) * std::size_t(w);
        for (int x = 1; x + 1 < w; ++x) out[x] = row[(x - 1) * 4] == 255 && row[x * 4] == 255 && row[(x + 1) * 4] == 255;
    }
    std::vector<int> solidBefore(std::size_t(w + 1) * std::size_t(h), 0);
    float hull[kSides];
    for (float& l : hull) l = -std::numeric_limits<float>::infinity();
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 1; y + 1 < h; ++y) {
        const std::uint8_t* above = wide.data() + std::size_t(y - 1) * std::size_t(w);
        const std::uint8_t* at = above + w;
        const std::uint8_t* below = at + w;
        int* before = solidBefore.data() + std::size_t(y) * std::size_t(w + 1);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const int solid = above[x] & at[x] & below[x];
            before[x + 1] = before[x] + solid;
            if (!solid) continue;
            if (first < 0) first = x;
            last = x;
            sumX += x + 0.5, sumY += y + 0.5, count += 1;
        }
        // Along a row each side's reach grows one way in x: the first and last solid texels hold it.
        for (int k = 0; first >= 0 && k < kSides; ++k) {
            const Vec2 n = kSideNormals[k];
            for (int x : {first, last})
                hull[k] = std::max(hull[k], n.x * float(n.x >= 0 ? x + 1 : x) + n.y * float(n.y >= 0 ? y + 1 : y));
        }
    }
    if (count == 0) return {};
    const Vec2 middle{float(sumX / count), float(sumY / count)};
    // Whether every texel the polygon cut by these limits touches is solid.
    auto clean = [&](const float* limit) {
        const std::vector<Vec2> polygon = cut(w, h, limit);
        if (polygon.size() < 3) return false;
        float top = float(h), bottom = 0;
        for (Vec2 p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        for (int y = std::max(0, int(std::floor(top))); y < std::min(h, int(std::ceil(bottom))); ++y) {
            const float y0 = std::max(top, float(y)), y1 = std::min(bottom, float(y + 1));
            if (!(y0 < y1)) continue;
            // The band's extent: where the sides cross its edges, and the corners within it.
            float left = float(w), right = 0;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                if (a.y >= y0 && a.y <= y1) left = std::min(left, a.x), right = std::max(right, a.x);
                if (a.y == b.y) continue;
                for (float edge : {y0, y1})
                    if ((edge - a.y) * (edge - b.y) < 0) {
                        const float x = a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y);
                        left = std::min(left, x), right = std::max(right, x);
                    }
            }
            const int first = std::max(0, int(std::floor(left))), last = std::min(w, int(std::ceil(right))) - 1;
            const int* before = solidBefore.data() + std::size_t(y) * std::size_t(w + 1);
            if (first <= last && before[last + 1] - before[first] != last - first + 1) return false;
        }
        return true;
    };
    // The hull shrunk toward the middle as far as it must be to be clean, then each side let out
    // again as far as it stays clean.
    float limit[kSides], from[kSides];
    for (int k = 0; k < kSides; ++k) from[k] = kSideNormals[k].x * middle.x + kSideNormals[k].y * middle.y;
    auto scaled = [&](float t) {
        for (int k = 0; k < kSides; ++k) limit[k] = from[k] + (hull[k] - from[k]) * t;
    };
    float low = 0, high = 1;
    scaled(1);
    if (!clean(limit)) {
        for (int i = 0; i < kSearchSteps; ++i) {
            const float t = (low + high) / 2;
            scaled(t);
            (clean(limit) ? low : high) = t;
        }
        scaled(low);
        if (low == 0) return {};
        for (int k = 0; k < kSides; ++k) {
            float in = limit[k], out = hull[k];
            for (int i = 0; i < kSearchSteps; ++i) {
                limit[k] = (in + out) / 2;
                (clean(limit) ? in : out) = limit[k];
            }
            limit[k] = in;
        }
    }
    std::vector<Vec2> polygon = cut(w, h, limit);
    if (polygon.size() < 3 || area(polygon) < kInteriorWorthIt * float(w) * float(h)) return {};
    return polygon;
}

}  // namespace

std::vector<Vec2> spriteOutline(const RgbaImage& image) {
    const std::vector<Vec2> polygon = outlinePolygon(image);
    const float w = float(image.width), h = float(image.height);
    if (polygon.size() < 3 || area(polygon) > kWorthIt * w * h) return {};
    return unitCorners(polygon, image.width, image.height);
}

std::vector<Vec2> spriteInterior(const RgbaImage& image) {
    return unitCorners(interiorPolygon(image), image.width, image.height);
}

}  // namespace backend_gl
