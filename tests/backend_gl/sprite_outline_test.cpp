/*
 * Checks the two polygons worked out from a sprite's alpha: an outline that must hold every texel
 * with any ink, and an interior that must stay on opaque texels. Each table case paints a picture
 * from a lambda, asks for the polygon, then puts the same lambda to every texel or sample, so the
 * lambda is the reference for both input and answer. An empty polygon is a valid result, and the
 * case says whether it is expected. Outlines are checked in fractions of the picture, interiors
 * after scaling to texels.
 */
#include "backend_gl/sprite_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using backend_gl::RgbaImage;
using backend_gl::spriteOutline;
using platform::Vec2;

namespace {

// Inked texels get alpha 1, the faintest there is, so an outline that ignored nearly clear texels
// would fail.
RgbaImage picture(int w, int h, const std::function<bool(int, int)>& inked) {
    RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inked(x, y)) image.pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] = 1;
    return image;
}

// Inside or on the convex outline, whichever way round it goes.
bool inside(const std::vector<Vec2>& outline, Vec2 p) {
    // Zero until the first edge that p lies clearly to one side of; every later edge must then
    // agree with that side. An empty outline has no edges and would hold any point, so callers
    // skip empty ones first.
    int sign = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line takes no side. Texel corners often lie right on the outline,
        // where rounding could give either sign.
        if (std::abs(cross) < 1e-6f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

// Shoelace sum, with the sign dropped so that the winding doesn't matter. The unit square sums to
// 2 and gives 1, the whole quad; for points in texels the result is an area in texels.
float share(const std::vector<Vec2>& outline) {
    float twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

struct Case {
    const char* name;
    int w, h;
    std::function<bool(int, int)> inked;
    bool outlined;
    // The first disc covers about 0.785 of its square (pi / 4), so 0.85 leaves the polygon little
    // slack. The small one covers about 0.038 of its picture, against 0.05.
    float mostShare;  // of the quad, when outlined
};

TEST(SpriteOutline, HoldsEveryInkedTexelAndLeavesOutClearCorners) {
    auto disc = [](float cx, float cy, float r) {
        return [=](int x, int y) { return std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) <= r; };
    };
    const Case cases[] = {
        {"a disc", 128, 128, disc(64, 64, 64), true, 0.85f},
        {"a small disc off to one side of a tall picture", 60, 200, disc(20, 150, 12), true, 0.05f},
        {"a diagonal stroke", 100, 100, [](int x, int y) { return std::abs(x - y) < 4; }, true, 0.5f},
        {"an opaque square: the quad it is", 64, 64, [](int, int) { return true; }, false, 0},
        {"a picture with a little corner clear", 64, 64, [](int x, int y) { return x + y > 3; }, false, 0},
        {"nothing inked", 32, 32, [](int, int) { return false; }, false, 0},
        {"one texel", 1, 1, [](int, int) { return true; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = picture(c.w, c.h, c.inked);
        const std::vector<Vec2> outline = spriteOutline(image);
        ASSERT_EQ(!outline.empty(), c.outlined);
        if (outline.empty()) continue;
        EXPECT_LE(share(outline), c.mostShare);
        EXPECT_LE(outline.size(), 16u);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!c.inked(x, y)) continue;
                // All four corners are tested, since an edge could cut a corner off a texel whose
                // centre is still inside.
                for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
                    const Vec2 p{(float(x) + corner.x) / float(c.w), (float(y) + corner.y) / float(c.h)};
                    ASSERT_TRUE(inside(outline, p)) << "texel " << x << "," << y << " is cut off";
                }
            }
    }
}

}  // namespace

namespace {

// Pictures in alpha alone: 0 clear, 255 opaque, anything else soft.
RgbaImage alphaPicture(int w, int h, const std::function<int(int, int)>& alpha) {
    RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] = std::uint8_t(alpha(x, y));
    return image;
}

// The sign tells which way a, b, c turn, and zero means they lie in line.
float twiceArea(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct InteriorCase {
    const char* name;
    int w, h;
    std::function<int(int, int)> alpha;
    bool interior;
};

TEST(SpriteInterior, LiesOnOpaqueTexels) {
    auto softDisc = [](float r) {
        return [=](int x, int y) {
            const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            // Alpha falls over the last texel before the rim: with r 64, a centre 63 away is still
            // 255, one at 63.5 gets 127, and one at 64 or beyond gets 0.
            return int(std::clamp(r - d, 0.f, 1.f) * 255);
        };
    };
    // A sample's neighbours must be opaque too, which costs a texel along each border. The bar
    // keeps at most 18 by 198 of its 40 by 200 picture, about 0.45; the 3 by 3 picture would keep
    // one texel of nine.
    const InteriorCase cases[] = {
        {"a soft disc", 128, 128, softDisc(64), true},
        {"a larger soft disc", 160, 160, softDisc(80), true},
        {"a smaller soft disc", 96, 96, softDisc(48), true},
        {"an opaque square", 64, 64, [](int, int) { return 255; }, true},
        {"a ring: its hole is not opaque", 96, 96,
         [](int x, int y) { return std::hypot(float(x) - 48, float(y) - 48) < 20 ? 0 : 255; }, false},
        {"a half-faded picture", 64, 64, [](int, int) { return 128; }, false},
        {"an opaque bar along a tall picture", 40, 200, [](int x, int) { return x >= 10 && x < 30 ? 255 : 0; }, true},
        {"three texels", 3, 3, [](int, int) { return 255; }, false},
    };
    for (const InteriorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = alphaPicture(c.w, c.h, c.alpha);
        const std::vector<Vec2> corners = backend_gl::spriteInterior(image);
        ASSERT_EQ(!corners.empty(), c.interior);
        if (corners.empty()) continue;
        std::vector<Vec2> inner;
        for (Vec2 p : corners) inner.push_back({p.x * float(c.w), p.y * float(c.h)});
        // Convex, turning one way, so a row crosses it once.
        for (std::size_t i = 0; i < inner.size(); ++i)
            EXPECT_GE(twiceArea(inner[i], inner[(i + 1) % inner.size()], inner[(i + 2) % inner.size()]), -1e-3f);
        // Wherever in the interior a sample falls, its texel and their neighbours are opaque.
        auto alphaAt = [&](int x, int y) { return x < 0 || y < 0 || x >= c.w || y >= c.h ? 0 : c.alpha(x, y); };
        EXPECT_GE(share(inner), 0.25f * float(c.w * c.h));
        // Four samples per texel each way, at 0.125, 0.375, 0.625 and 0.875, so none falls on a
        // texel border and int() names its texel.
        for (float y = 0.125f; y < float(c.h); y += 0.25f)
            for (float x = 0.125f; x < float(c.w); x += 0.25f) {
                if (!inside(inner, {x, y})) continue;
                // alphaAt gives 0 beyond the picture, so a sample in a border texel fails even
                // when the whole picture is opaque.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        ASSERT_EQ(alphaAt(int(x) + dx, int(y) + dy), 255) << "a sample at " << x << "," << y;
            }
    }
}

}  // namespace
