// A convex outline around the texels of a picture that are not clear, so a sprite can be drawn as
// a polygon that leaves out its transparent corners: a software rasteriser fills every pixel of a
// quad, even those that blend nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "backend_gl/rgba_image.h"
#include "platform/util/math.h"

namespace backend_gl {

// The outline's corners in the picture's unit square (u right, v down), in order around it; empty
// when it would save too little to be worth its extra triangles, or the picture is all clear.
// Every texel with any alpha lies inside it, with half a texel to spare.
std::vector<platform::Vec2> spriteOutline(const RgbaImage& image);

// A sprite cut in two for drawing: an opaque interior, a convex polygon wholly over opaque texels
// and a texel clear of the nearest that is not (so a sample a rounding step off still lands on an
// opaque one), which can be drawn unblended, front to back, hiding what lies under it; and the rim
// between it and the outline (or the quad, for a picture without one), blended. Both are
// triangles over the same sixteen corners in the picture's unit square: the outer polygon's eight
// then the interior's eight, corner k of each the one furthest out between sides k and k + 1
// (some repeat, where a side has no length). Empty when the interior would cover too little of
// the picture to pay for its triangles.
struct SpriteSplit {
    std::vector<platform::Vec2> corners;
    std::vector<std::uint8_t> interior, rim;  // three corners a triangle
    bool empty() const { return interior.empty(); }
};
SpriteSplit spriteSplit(const RgbaImage& image);

}  // namespace backend_gl
