#include "platform/time/punch.h"

#include <algorithm>
#include <cmath>

namespace platform {

float punchWave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;  // rest at both ends, NaN included
    const int cycles = std::max(vibrato, 1);
    const float e = elasticity > 0.0f ? std::min(elasticity, 1.0f) : 0.0f;

    // Hold full strength until the first crest so the kick really reaches the punch, then fade
    // with a smoothstep: no kink at the crest and nothing left at the end.
    const float crest = 0.25f / static_cast<float>(cycles);
    float envelope = 1.0f;
    if (t > crest) {
        const float s = (t - crest) / (1.0f - crest);
        envelope = std::max(1.0f - s * s * (3.0f - 2.0f * s), 0.0f);  // rounding can dip below 0 near the end
    }

    const float w = envelope * std::sin(2.0f * kPi * static_cast<float>(cycles) * t);
    if (w < 0.0f) return e > 0.0f ? w * e : 0.0f;
    return w > 0.0f ? std::min(w, 1.0f) : 0.0f;  // a zero envelope times a negative sine is -0
}

Vec3 punchOffset(Vec3 punch, float t, int vibrato, float elasticity) {
    return punch * punchWave(t, vibrato, elasticity);
}

}  // namespace platform
