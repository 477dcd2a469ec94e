#include "backend_gl/sprite_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace backend_gl {

using platform::Vec2;

namespace {

// Eight sides: a disc's outline then covers 83 % of its quad, in six triangles instead of two.
// More sides cut a little more fill but cost the rasteriser more triangle setup than they save.
constexpr int kSides = 8;
// Pictures whose outline covers more than this of their quad are drawn as the quad.
constexpr float kWorthIt = 0.9f;
constexpr float kSpare = 0.5f;  // texels
// Interiors smaller than this share of their quad are not drawn apart.
constexpr float kInteriorWorthIt = 0.25f;
constexpr int kInteriorPasses = 48;

struct Sides {
    Vec2 normals[kSides];
    Sides() {
        for (int k = 0; k < kSides; ++k) {
            const double angle = 2 * std::numbers::pi * k / kSides;
            normals[k] = {float(std::cos(angle)), float(std::sin(angle))};
        }
    }
};
const Sides kDirections;

// Keeps the part of the polygon `in` (count corners) where dot(n, p) <= limit, written to `out`,
// which has room for twice as many; returns how many corners it holds.
std::size_t clipInto(const Vec2* in, std::size_t count, Vec2 n, float limit, Vec2* out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % count];
        const float da = n.x * a.x + n.y * a.y - limit, db = n.x * b.x + n.y * b.y - limit;
        if (da <= 0) out[kept++] = a;
        if ((da < 0) != (db < 0) && da != db) {
            const float t = da / (da - db);
            out[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return kept;
}

std::vector<Vec2> clip(const std::vector<Vec2>& polygon, Vec2 n, float limit) {
    std::vector<Vec2> out(polygon.size() * 2);
    out.resize(clipInto(polygon.data(), polygon.size(), n, limit, out.data()));
    return out;
}

float area(const Vec2* polygon, std::size_t count) {
    float twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

float area(const std::vector<Vec2>& polygon) {
    return area(polygon.data(), polygon.size());
}

// The w x h quad cut by the eight half-planes dot(normals[k], p) <= limit[k].
std::vector<Vec2> cut(int w, int h, const float* limit) {
    std::vector<Vec2> polygon{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (int k = 0; k < kSides && !polygon.empty(); ++k) polygon = clip(polygon, kDirections.normals[k], limit[k]);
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
    const Vec2* normals = kDirections.normals;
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
    // Texels whose eight neighbours are opaque too are solid. Each row is kept as its runs of
    // texels that are not, [begin, end) pairs: the passes below visit only those, and inside the
    // polygon there are few (this runs for every sprite as it is first drawn).
    std::vector<int> gaps;                         // every row's runs, row after row
    std::vector<std::size_t> rowGaps(std::size_t(h) + 1, 0);  // where each row's runs start in `gaps`
    // A texel with its left and right neighbours opaque, for the rows above, at and below the one
    // being read.
    std::vector<std::uint8_t> wide[3];
    for (auto& r : wide) r.assign(std::size_t(w), 0);
    auto readWide = [&](int y, std::vector<std::uint8_t>& out) {
        std::fill(out.begin(), out.end(), std::uint8_t(0));
        if (y < 0 || y >= h) return;
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 1; x + 1 < w; ++x)
            out[std::size_t(x)] = row[(x - 1) * 4 + 3] == 255 && row[x * 4 + 3] == 255 && row[(x + 1) * 4 + 3] == 255;
    };
    readWide(0, wide[1]);
    readWide(1, wide[2]);
    float limit[kSides];
    for (float& l : limit) l = -std::numeric_limits<float>::infinity();
    bool any = false;
    std::vector<std::uint8_t> solid(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        if (y > 0) {
            std::swap(wide[0], wide[1]);
            std::swap(wide[1], wide[2]);
            readWide(y + 1, wide[2]);
        }
        const bool inside = y >= 1 && y + 1 < h;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            solid[std::size_t(x)] = inside && wide[0][std::size_t(x)] && wide[1][std::size_t(x)] && wide[2][std::size_t(x)];
            if (solid[std::size_t(x)]) {
                if (first < 0) first = x;
                last = x;
            }
        }
        for (int x = 0; x < w;) {
            if (solid[std::size_t(x)]) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < w && !solid[std::size_t(x)]) ++x;
            gaps.push_back(begin);
            gaps.push_back(x);
        }
        rowGaps[std::size_t(y) + 1] = gaps.size();
        if (first < 0) continue;
        any = true;
        // Along a row each side's reach is monotonic in x: the row's first and last solid texels
        // hold its furthest.
        for (int k = 0; k < kSides; ++k) {
            const Vec2 n = kDirections.normals[k];
            for (int x : {first, last})
                limit[k] = std::max(limit[k], n.x * float(n.x >= 0 ? x + 1 : x) + n.y * float(n.y >= 0 ? y + 1 : y));
        }
    }
    if (!any) return {};
    // Starting from the hull of those texels, each texel the polygon covers that is not one of them
    // pushes in the side that loses least by leaving it out, until none is left.
    for (int pass = 0; pass < kInteriorPasses; ++pass) {
        const std::vector<Vec2> polygon = cut(w, h, limit);
        if (polygon.size() < 3 || area(polygon) < kInteriorWorthIt * float(w) * float(h)) return {};
        float pushed[kSides];
        std::copy(std::begin(limit), std::end(limit), pushed);
        bool clean = true;
        float top = float(h), bottom = 0;
        for (Vec2 p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        // Rows outside the polygon's height hold none of it.
        const int firstRow = std::max(0, int(std::floor(top))), endRow = std::min(h, int(std::ceil(bottom)));
        // Each row's band of the polygon, cut in place: room for two cuts' growth.
        std::vector<Vec2> below(polygon.size() * 2), band(polygon.size() * 4);
        for (int y = firstRow; y < endRow; ++y) {
            const std::size_t half = clipInto(polygon.data(), polygon.size(), {0, -1}, -float(y), below.data());
            const std::size_t corners = clipInto(below.data(), half, {0, 1}, float(y + 1), band.data());
            if (corners < 3 || area(band.data(), corners) <= 0) continue;
            float left = float(w), right = 0;
            for (std::size_t i = 0; i < corners; ++i) left = std::min(left, band[i].x), right = std::max(right, band[i].x);
            const int first = std::max(0, int(std::floor(left))), last = std::min(w, int(std::ceil(right))) - 1;
            for (std::size_t g = rowGaps[std::size_t(y)]; g < rowGaps[std::size_t(y) + 1]; g += 2) {
                const int from = std::max(first, gaps[g]), to = std::min(last + 1, gaps[g + 1]);
                for (int x = from; x < to; ++x) {
                    clean = false;
                    int best = 0;
                    float bestLimit = 0, bestLoss = std::numeric_limits<float>::infinity();
                    for (int k = 0; k < kSides; ++k) {
                        const Vec2 n = kDirections.normals[k];
                        // The side's limit that leaves the whole texel outside.
                        const float out = n.x * float(n.x >= 0 ? x : x + 1) + n.y * float(n.y >= 0 ? y : y + 1);
                        if (limit[k] - out < bestLoss) best = k, bestLoss = limit[k] - out, bestLimit = out;
                    }
                    pushed[best] = std::min(pushed[best], bestLimit);
                }
            }
        }
        if (clean) return polygon;
        std::copy(std::begin(pushed), std::end(pushed), limit);
    }
    return {};
}

// The polygon's corner furthest along d.
Vec2 support(const std::vector<Vec2>& polygon, Vec2 d) {
    Vec2 best = polygon[0];
    for (Vec2 p : polygon)
        if (d.x * p.x + d.y * p.y > d.x * best.x + d.y * best.y) best = p;
    return best;
}

float twiceSigned(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

std::vector<Vec2> spriteOutline(const RgbaImage& image) {
    const std::vector<Vec2> polygon = outlinePolygon(image);
    const float w = float(image.width), h = float(image.height);
    if (polygon.size() < 3 || area(polygon) > kWorthIt * w * h) return {};
    return unitCorners(polygon, image.width, image.height);
}

SpriteSplit spriteSplit(const RgbaImage& image) {
    const std::vector<Vec2> inner = interiorPolygon(image);
    if (inner.size() < 3) return {};
    const int w = image.width, h = image.height;
    std::vector<Vec2> outer = outlinePolygon(image);
    if (outer.size() < 3 || area(outer) > kWorthIt * float(w) * float(h))
        outer = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    SpriteSplit split;
    std::vector<Vec2> corners;  // in texels
    for (const std::vector<Vec2>* polygon : {&std::as_const(outer), &inner})
        for (int k = 0; k < kSides; ++k) {
            const double between = 2 * std::numbers::pi * (k + 0.5) / kSides;
            corners.push_back(support(*polygon, {float(std::cos(between)), float(std::sin(between))}));
        }
    // Triangles with no area are left out; every other one must turn the same way and together
    // they must cover the rim's area exactly, else the rim's triangles would overlap.
    float rimArea = 0, innerArea = 0;
    bool sameWay = true;
    auto add = [&](std::vector<std::uint8_t>& list, float& sum, int a, int b, int c) {
        const float twice = twiceSigned(corners[std::size_t(a)], corners[std::size_t(b)], corners[std::size_t(c)]);
        if (std::abs(twice) < 1e-3f) return;
        sameWay = sameWay && twice > 0;
        sum += twice / 2;
        list.insert(list.end(), {std::uint8_t(a), std::uint8_t(b), std::uint8_t(c)});
    };
    for (int k = 1; k + 1 < kSides; ++k) add(split.interior, innerArea, kSides, kSides + k, kSides + k + 1);
    for (int k = 0; k < kSides; ++k) {
        const int next = (k + 1) % kSides;
        add(split.rim, rimArea, k, next, kSides + next);
        add(split.rim, rimArea, k, kSides + next, kSides + k);
    }
    std::vector<Vec2> outerKept(corners.begin(), corners.begin() + kSides);
    const float outerArea = area(outerKept);
    if (!sameWay || split.interior.empty() ||
        std::abs(rimArea + innerArea - outerArea) > 1e-3f * outerArea)
        return {};
    for (Vec2 p : corners) split.corners.push_back({p.x / float(w), p.y / float(h)});
    return split;
}

}  // namespace backend_gl
