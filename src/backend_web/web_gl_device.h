// Our GL device on the page's WebGL canvas: sprites decoded by stb_image, text from the cooked
// glyph atlas.
#pragma once

#include <filesystem>
#include <memory>

#include "backend_gl/gl_device.h"
#include "backend_web/web_canvas.h"

namespace backend_web {

// Draws on `canvas` (not owned), whose context must be current.
std::unique_ptr<backend_gl::GlDevice> makeWebGlDevice(const WebCanvas& canvas, const std::filesystem::path& glyphs);

}  // namespace backend_web
