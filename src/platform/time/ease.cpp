/*
 * Turns linear tween progress into eased progress, and ease values into names and back. evaluate()
 * settles both endpoints and NaN itself, then passes the open interval to curve(), whose formulas
 * need not meet 0 or 1: InExpo tends to 2^-10, not 0, as t nears 0. Both name lookups read one
 * table indexed by enum value. No state is kept between calls.
 */
#include "platform/time/ease.h"

#include <array>
#include <cmath>

#include "platform/util/math.h"

namespace platform {

namespace {

// Must stay in the order of the enum, since an entry's index is its value. Too many names fail to
// compile, but too few leave empty entries at the end without an error.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",    "OutSine",    "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",      "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart", "InExpo",
    "OutExpo",      "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InElastic",  "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
};

// Overshoot of the Back eases: about 10% past the ends.
constexpr float kBack = 1.70158f;
// Each InOutBack half is drawn at half height, so it needs a deeper dip: about 0.2 with this
// constant, halved to the same 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// An angular factor rather than a length: the sine repeats every 3 units of 10t, so one wobble
// lasts 0.3 of the tween.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature that meet at height 1. As n = d * d, the first reaches 1 at t
// = 1/d; the second bottoms out at 0.75 midway and is back at 1 at t = 2/d, since 7.5625 *
// (0.5/d)^2 = 0.25.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Interior of each curve; evaluate() owns the endpoints.
float curve(Ease ease, float t) {
    const float u = 1.0f - t;  // time left, for the Out forms
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The factor 2 makes both halves give 0.5 at the middle; the cubic and quartic forms
            // need 4 and 8 for the same reason.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            const float a = 2.0f * t, b = 2.0f * u;
            return t < 0.5f ? 0.5f * a * a * ((kBackInOut + 1.0f) * a - kBackInOut)
                            : 1.0f - 0.5f * b * b * ((kBackInOut + 1.0f) * b - kBackInOut);
        }
        case Ease::InElastic:
            // The phase 10.75 puts the sine at -pi/2 for t = 1, so the curve arrives at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -pi/2 and s is -1, so both branches give 0.5 and join
            // without a jump.
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
            return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s
                            : 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - outBounce(u);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - outBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + outBounce(2.0f * t - 1.0f));
    }
    return t;  // out-of-range enum value from bad data: behave as Linear
}

}  // namespace

float evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return curve(ease, t);
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    // A negative value becomes a huge unsigned one, so the single upper bound check covers it too.
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace platform
