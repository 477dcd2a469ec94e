/*
 * Turns each queued box into a PNG in one pass: clip to the frame, shrink to the asked width,
 * write to a temporary name, rename.
 */
#include "backend_sdl/sdl_frame_grab.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "backend_sdl/png_file.h"
#include "platform/util/log.h"

namespace backend_sdl {

void SdlFrameGrab::cut(SDL_Surface* frame) {
    const std::vector<Ask> asked = takeAsked();
    if (!frame) return;
    for (const Ask& a : asked) {
        SDL_Rect from{int(std::lround(a.min.x)), int(std::lround(a.min.y)), int(std::lround(a.size.x)),
                      int(std::lround(a.size.y))};
        SDL_Rect screen{0, 0, frame->w, frame->h};
        SDL_Rect inside;
        // A box partly off the frame is trimmed; one wholly outside is skipped without a log line,
        // so the division below never sees a zero width.
        if (!SDL_IntersectRect(&from, &screen, &inside)) continue;
        // Only shrinks: an 800x600 box with maxWidth 200 gives 0.25, so 200x150.
        const float scale = std::min(1.0f, float(a.maxWidth) / float(inside.w));
        const int w = std::max(1, int(std::lround(inside.w * scale))), h = std::max(1, int(std::lround(inside.h * scale)));
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!out) continue;
        // Copies alpha as it is instead of blending onto the new surface; the mode stays set on
        // the caller's frame.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_Rect to{0, 0, w, h};
        std::error_code ec;
        std::filesystem::create_directories(a.file.parent_path(), ec);
        // Written beside it and moved over it: a kill halfway leaves the old picture whole.
        std::filesystem::path part = a.file;
        part += ".part";
        std::string error;
        const bool written = SDL_BlitScaled(frame, &inside, out, &to) == 0 && writePngFile(out, part, error);
        SDL_FreeSurface(out);
        if (written) std::filesystem::rename(part, a.file, ec);
        // After a failed rename `error` is empty, so `ec` gives the reason.
        if (!written || ec)
            platform::logError("cannot keep " + a.file.string() + ": " + (error.empty() ? ec.message() : error));
    }
}

}  // namespace backend_sdl
