/*
 * Makes the WebGL device by filling a GlSetup with callbacks and the glyph text, then moving it
 * into the device. Glyphs that fail to load are logged and the device is made all the same.
 */
#include "backend_web/web_gl_device.h"

#include <fstream>
#include <sstream>

#include "backend_gl/glyph_atlas_text.h"
#include "backend_web/image_file.h"
#include "platform/util/log.h"

namespace backend_web {

namespace {

std::unique_ptr<backend_gl::GlyphAtlasText> readGlyphs(const std::filesystem::path& stem) {
    std::ifstream in(stem.string() + ".json", std::ios::binary);
    std::stringstream metrics;
    metrics << in.rdbuf();
    std::string error;
    backend_gl::CoverageImage atlas = readCoverageFile(stem.string() + ".png", error);
    auto text = std::make_unique<backend_gl::GlyphAtlasText>(metrics.str(), std::move(atlas), error);
    if (!text->ok()) platform::logError("no glyph atlas at " + stem.string() + ": text will not show (" + error + ")");
    return text;
}

}  // namespace

std::unique_ptr<backend_gl::GlDevice> makeWebGlDevice(const WebCanvas& canvas, const std::filesystem::path& glyphs) {
    backend_gl::GlSetup setup;
    // The lambda keeps a reference, so the canvas must outlive the device; the size is asked for
    // at each call and not fixed here.
    setup.drawableSize = [&canvas] { return canvas.pixelSize(); };
    setup.decode = readImageFile;
    setup.text = readGlyphs(glyphs);
    setup.texturesStartClear = true;
    return std::make_unique<backend_gl::GlDevice>(std::move(setup));
}

}  // namespace backend_web
