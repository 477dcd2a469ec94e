/*
 * Moves PNG pictures between files, SDL surfaces and plain byte arrays. Reading has two routes:
 * readPngForTexture uses libpng directly for the plain 8-bit kinds and returns null for the rest,
 * while readPngRgba lets SDL_image decode and then converts to RGBA. Writing first encodes the
 * whole picture into a string through a small SDL stream, so writePngFile doesn't open its file
 * until encoding has succeeded.
 */
#include "backend_sdl/png_file.h"

#include <SDL_image.h>
#include <png.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/util/atomic_file.h"

namespace backend_sdl {

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* toString(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it; closing frees the stream and
    // leaves the string alone.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The PNG encoder only asks where it is.
        if (whence != RW_SEEK_CUR) return SDL_SetError("cannot seek in a PNG being encoded");
        // Writes append, so the current position is the string's size.
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

namespace {
// The read position in a file held in memory. It refers to the bytes without copying them, so they
// must stay alive and unchanged while libpng reads.
struct PngBytes {
    const std::string& bytes;
    std::size_t at = 0;
};
}  // namespace

SDL_Surface* readPngForTexture(const std::filesystem::path& file) {
    std::string bytes;
    if (platform::readContentFile(file, bytes) != 0 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0,
                                                                   std::min<std::size_t>(bytes.size(), 8)) != 0)
        return nullptr;
    // Quietly: what libpng cannot read, IMG_Load reads again and says why.
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile because it is assigned after setjmp and read after a longjmp; otherwise its value
    // there would be indeterminate and the cleanup could miss the surface.
    SDL_Surface* volatile surface = nullptr;
    // setjmp returns 0 at first; an error inside libpng jumps back here with 1, and this one
    // branch frees whatever exists by then. A failed info struct is tested first, so png is not
    // null when its jump buffer is used.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (surface) SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return nullptr;
    }
    PngBytes source{bytes};
    png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t length) {
        auto* from = static_cast<PngBytes*>(png_get_io_ptr(p));
        // Compares against what is left, so nothing is read past the end: with 100 bytes, at 96, a
        // request for 8 finds 4 and stops with an error.
        if (from->bytes.size() - from->at < length) png_error(p, "cut short");
        std::memcpy(out, from->bytes.data() + from->at, length);
        from->at += length;
    });
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool rgba = colour == PNG_COLOR_TYPE_RGB_ALPHA, rgb = colour == PNG_COLOR_TYPE_RGB;
    // Takes only 8-bit RGB or RGBA without interlacing or a transparency chunk, up to 16384 pixels
    // a side. Palettes, greys and 16-bit depths return null.
    if (depth != 8 || (!rgba && !rgb) || interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) ||
        width > 16384 || height > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    // RGB rows are widened to four bytes, B, G, R, 0xff, which is how RGB888 lies in memory on a
    // little-endian machine. This must be set before the info update below.
    if (rgb) {
        png_set_bgr(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32,
                                             rgba ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888);
    // Jumps to the cleanup branch above, like a decoding error.
    if (!surface) png_error(png, "no surface");
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, static_cast<png_bytep>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

bool readPngRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    // The outputs are filled only after both decoding and conversion worked; the rows are packed
    // without the surface's padding.
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[std::size_t(y) * std::size_t(width) * 4], pixels + std::size_t(y) * std::size_t(converted->pitch),
                    std::size_t(width) * 4);
    SDL_FreeSurface(converted);
    return true;
}

bool encodePng(SDL_Surface* surface, std::string& bytes, std::string& error) {
    SDL_RWops* rw = toString(bytes);
    // The 1 has SDL_image close the stream when done. Bytes are appended, so the string should
    // come in empty.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = std::string("cannot encode a PNG: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool writePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!encodePng(surface, bytes, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    int err = 0;
    // A write may take only part of the data, so the loop goes on from what was done; an
    // interrupted call is repeated, and another error ends it.
    for (std::size_t done = 0; done < bytes.size() && err == 0;) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            err = errno;
        else
            done += std::size_t(n);
    }
    // Closing can report a late write error, but an earlier one is kept as the cause.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) error = "cannot write " + file.string() + ": " + std::strerror(err);
    return err == 0;
}

}  // namespace backend_sdl
