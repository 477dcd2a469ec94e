// Easing curves for tweens, and their names as written in content files.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

// What a tween uses when its content names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; t outside (or NaN) is clamped. Always exactly 0 at 0 and 1 at 1,
// so a finished tween lands on its end value. Back and Elastic overshoot in between.
float evaluate(Ease ease, float t);

// Exact, case-sensitive enumerator names ("OutQuad").
std::optional<Ease> easeFromName(std::string_view name);
// Empty for a value outside the enum.
std::string_view easeName(Ease ease);

}  // namespace platform
