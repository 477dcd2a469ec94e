/*
 * Sorts a press into swipe, take or undecided from its travel and age, and gives the scale from
 * pixels to layout units.
 */
#include "dressing/item_press.h"

#include <algorithm>
#include <cmath>

namespace dressing {

namespace {
bool nearHorizontal(platform::Vec2 travel) {
    constexpr float kPi = 3.14159265f;
    return std::atan2(std::abs(travel.y), std::abs(travel.x)) <= ItemPress::kSwipeDegrees * kPi / 180;
}
}  // namespace

ItemPress::Reading ItemPress::read(platform::Vec2 travel, double seconds) {
    const float length = std::hypot(travel.x, travel.y);
    // Tested first, so a swipe wins at exactly 0.15 s; 50 units straight across after 0.1 s stays
    // undecided.
    if (seconds <= kDecideSeconds && length >= kSwipeUnits && nearHorizontal(travel)) return Reading::Swipe;
    if (length >= kMoveUnits && !nearHorizontal(travel)) return Reading::Take;
    if (seconds >= kDecideSeconds) return Reading::Take;
    return Reading::Undecided;
}

float ItemPress::unitsPerPixel(platform::Vec2 screen) {
    // The tighter side decides: 1080 x 2400 gives min(1, 1.25) = 1.
    const float pixelsPerUnit = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    return pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
}

}  // namespace dressing
