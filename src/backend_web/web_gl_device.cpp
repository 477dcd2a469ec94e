#include "backend_web/web_gl_device.h"

#include "backend_web/glyph_atlas_text.h"
#include "backend_web/image_file.h"

namespace backend_web {

std::unique_ptr<backend_gl::GlDevice> makeWebGlDevice(const WebCanvas& canvas, const std::filesystem::path& glyphs) {
    backend_gl::GlSetup setup;
    setup.drawableSize = [&canvas] { return canvas.pixelSize(); };
    setup.decode = readImageFile;
    setup.text = std::make_unique<GlyphAtlasText>(glyphs);
    return std::make_unique<backend_gl::GlDevice>(std::move(setup));
}

}  // namespace backend_web
