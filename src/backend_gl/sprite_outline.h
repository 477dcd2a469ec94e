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

// The picture's opaque interior: a convex polygon wholly over opaque texels and a texel clear of
// the nearest that is not (so a sample a rounding step off still lands on an opaque one), in the
// same unit square; a sprite drawn over others in an opaque colour hides them there. Empty when it
// would cover too little of the picture to be worth testing against.
std::vector<platform::Vec2> spriteInterior(const RgbaImage& image);

}  // namespace backend_gl
