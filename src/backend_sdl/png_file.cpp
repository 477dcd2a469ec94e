#include "backend_sdl/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace backend_sdl {

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* toString(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The PNG encoder only asks where it is.
        if (whence != RW_SEEK_CUR) return SDL_SetError("cannot seek in a PNG being encoded");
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

bool readPngRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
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
    for (std::size_t done = 0; done < bytes.size() && err == 0;) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            err = errno;
        else
            done += std::size_t(n);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) error = "cannot write " + file.string() + ": " + std::strerror(err);
    return err == 0;
}

}  // namespace backend_sdl
