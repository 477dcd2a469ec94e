/*
 * Cuts the asked-for rectangles out of a rendered frame, shrinks them where needed and writes each
 * as a PNG file. Each ask is handled by itself, so one that fails is logged and the rest still go
 * on. The saves are synced once at the end, and only if a picture was put in place.
 */
#include "backend_web/web_frame_grab.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "backend_web/web_storage.h"
#include "platform/util/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// Third-party code, not held to our warnings.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

namespace backend_web {

namespace {

// The encoder hands over its output through this callback, in one or more pieces, so each is added
// at the end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

void WebFrameGrab::cut(const backend_gl::RgbaImage& frame) {
    const std::vector<Ask> asked = takeAsked();
    if (frame.empty()) return;
    bool kept = false;
    for (const Ask& a : asked) {
        // Edges are rounded, then held inside the frame: a left edge of -10 with a width of 50
        // leaves columns 0 to 39.
        const int x0 = std::clamp(int(std::lround(a.min.x)), 0, frame.width);
        const int y0 = std::clamp(int(std::lround(a.min.y)), 0, frame.height);
        const int x1 = std::clamp(int(std::lround(a.min.x + a.size.x)), 0, frame.width);
        const int y1 = std::clamp(int(std::lround(a.min.y + a.size.y)), 0, frame.height);
        if (x1 <= x0 || y1 <= y0) continue;
        // Only ever shrinks: a 300 x 200 cut with a maxWidth of 120 gets 0.4 and becomes 120 x 80.
        const float scale = std::min(1.0f, float(a.maxWidth) / float(x1 - x0));
        const int w = std::max(1, int(std::lround((x1 - x0) * scale))), h = std::max(1, int(std::lround((y1 - y0) * scale)));
        // Nearest pixels: a keepsake is small, and this runs once a level.
        std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // At a scale of 0.4 column 10 reads source column x0 + 25; the min keeps float
                // rounding from stepping past the cut.
                const int sx = std::min(x1 - 1, x0 + int(float(x) / scale));
                const int sy = std::min(y1 - 1, y0 + int(float(y) / scale));
                std::copy_n(frame.pixels.data() + (std::size_t(sy) * std::size_t(frame.width) + std::size_t(sx)) * 4, 4,
                            pixels.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4);
            }
        std::vector<unsigned char> png;
        if (!stbi_write_png_to_func(appendBytes, &png, w, h, 4, pixels.data(), w * 4) || png.empty()) {
            platform::logError("cannot encode " + a.file.string());
            continue;
        }
        std::error_code ec;
        // The result is not looked at here: without the folder the stream fails to open, and the
        // flush below reports it.
        std::filesystem::create_directories(a.file.parent_path(), ec);
        // Written beside it and moved over it: a closed tab halfway leaves the old picture whole.
        std::filesystem::path part = a.file;
        part += ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            // Flushing brings out buffered write errors before the old picture is replaced, and
            // the block closes the stream ahead of the rename.
            if (!out.flush()) {
                platform::logError("cannot write " + part.string());
                continue;
            }
        }
        std::filesystem::rename(part, a.file, ec);
        if (ec) {
            platform::logError("cannot keep " + a.file.string() + ": " + ec.message());
            continue;
        }
        kept = true;
    }
    // Kept with the save, in the same storage.
    if (kept) syncSaves();
}

}  // namespace backend_web
