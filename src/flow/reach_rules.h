// Checks that every child can read and reach what the game shows, across the scenes and templates:
// touch targets of at least kMinTouch units, text of at least kMinText units, text that stands out
// from what is drawn behind it (kMinContrast), no voice without its line on screen, and every
// tutorial hint with the target it points at. docs/ACCESSIBILITY.md says where the numbers come
// from. The validator runs them with the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/util/content_error.h"

namespace flow {

// In units of the 1080 x 1920 reference screen.
inline constexpr float kMinTouch = 126;  // 48 dp on a 1080 x 1920 phone of 420 dpi
inline constexpr float kMinText = 32;    // 12 sp there
inline constexpr float kMinContrast = 4.5f;

// A cooked picture's pixels, RGBA, 8 bits each, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
// Reads a PNG; false when it cannot. The back end's is set by whoever runs the checks; without
// one the contrast of text on pictures is not checked (plain colours still are).
using PictureReader = std::function<bool(const std::filesystem::path& file, Picture& out)>;
void setPictureReader(PictureReader reader);

// WCAG's contrast ratio of two opaque colours (1 to 21).
float contrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

std::size_t checkReachRules(platform::Resources& resources, platform::ContentErrors& errors);

}  // namespace flow
