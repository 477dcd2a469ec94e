// Pictures read with stb_image: the sprites the content's art was cooked to, and the glyph atlas.
#pragma once

#include <filesystem>
#include <string>

#include "backend_gl/glyph_atlas_text.h"
#include "backend_gl/rgba_image.h"

namespace backend_web {

// The file's pixels in R, G, B, A order; empty with `error` set when it does not read.
backend_gl::RgbaImage readImageFile(const std::filesystem::path& file, std::string& error);

// The glyph atlas's coverage: the grey of an 8-bit grey picture (what dressup-glyphs writes), or
// the alpha of any other.
backend_gl::CoverageImage readCoverageFile(const std::filesystem::path& file, std::string& error);

}  // namespace backend_web
