// Punch: a kick away from the rest position that wobbles back and settles.
#pragma once

#include "platform/util/math.h"

namespace platform {

// Signed factor to multiply the punch vector by, for normalised time t in [0, 1] (clamped).
//
//   +1 |  .
//      | / \     .
//    0 |/   \   / \   .-.  ._  t = 1
//      |     \_/   \_/   '-'
//
// A sine of `vibrato` full cycles (at least 1) under an envelope that is 1 up to the first crest
// and then eases down to 0 at t = 1. So it leaves 0 at t = 0, hits exactly +1 on the first forward
// swing, only gets smaller after that, and is exactly 0 at t = 1. Backward swings are scaled by
// `elasticity` (clamped to [0, 1]): 0 never goes behind the start, 1 swings back as far as forward.
float punchWave(float t, int vibrato, float elasticity);

Vec3 punchOffset(Vec3 punch, float t, int vibrato, float elasticity);

}  // namespace platform
