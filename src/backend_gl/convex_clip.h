// Convex polygons cut by half-planes: the sprites' outlines and interiors are fitted with them at
// upload, and the device cuts a partly hidden picture's outline with them each frame.
#pragma once

#include "platform/util/math.h"

namespace backend_gl {

// The eight directions 45 degrees apart that outlines, interiors and cuts are bounded along.
inline constexpr int kSides = 8;
extern const platform::Vec2 kSideNormals[kSides];

// The part of the convex polygon `in` (count corners) where dot(n, p) <= limit, written to `out`,
// which has room for count + 1; how many corners it holds. Along a row or column (n one of the
// axes) a new corner lies on the line exactly, so two pieces cut apart there share their side.
int clipConvex(const platform::Vec2* in, int count, platform::Vec2* out, platform::Vec2 n, float limit);

}  // namespace backend_gl
