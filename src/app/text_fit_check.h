// The validator's check that every line fits the label that shows it, in every language: at the
// shipped font size and at the larger text size (ui::kLargerTextFactor). It measures with the
// desktop's font through SDL_ttf and wraps as the renderer does, so it is the desktop's alone.
#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/assets/resources.h"
#include "platform/util/content_error.h"

namespace app {

// The font the desktop draws labels in (the runner's default).
inline constexpr const char* kShippedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each overflow named by the label's file and object, the language, key and size.
std::size_t checkTextFit(platform::Resources& resources, platform::ContentErrors& errors,
                         const std::filesystem::path& font);

// Adds the check to the validator's list, measuring with `font`.
void registerTextFitCheck(std::filesystem::path font);

}  // namespace app
