// The cooked art's PNGs are decoded by libpng straight into the layout their textures take; what
// it cannot take is left to IMG_Load. Either way a texture holds the same pixels.
#include "backend_sdl/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "backend_sdl/sdl_render_device.h"
#include "support/temp_folder.h"

namespace {

// A picture whose every pixel differs from its neighbours in each channel, saved as `format`.
std::filesystem::path pattern(const testing_support::TempFolder& dir, const char* name, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, SDL_BITSPERPIXEL(format), format);
    if (s->format->palette)
        for (int i = 0; i < 256; ++i) s->format->palette->colors[i] = {Uint8(i), Uint8(255 - i), Uint8(i * 7), 255};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 11), Uint8(x * y), Uint8(255 - x * 3));
            Uint8* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            std::memcpy(at, &v, s->format->BytesPerPixel);
        }
    const auto file = dir / (std::string(name) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

// The pixels as the texture sees them: 32-bit ARGB, row by row.
std::vector<Uint32> argb(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<Uint32> out(std::size_t(c->w) * std::size_t(c->h));
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out[std::size_t(y) * std::size_t(c->w)], static_cast<Uint8*>(c->pixels) + y * c->pitch,
                    std::size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return out;
}

TEST(PngForTexture, TheSamePixelsAsIMGLoadInTheTexturesLayout) {
    backend_sdl::SdlLibraries sdl{false};
    testing_support::TempFolder dir;
    const struct {
        const char* name;
        Uint32 saved;
        Uint32 layout;  // 0: left to IMG_Load
    } cases[] = {
        {"rgb", SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB888},
        {"rgba", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
        {"palette", SDL_PIXELFORMAT_INDEX8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = pattern(dir, c.name, c.saved);
        SDL_Surface* direct = backend_sdl::readPngForTexture(file);
        if (!c.layout) {
            EXPECT_EQ(direct, nullptr);
            continue;
        }
        ASSERT_NE(direct, nullptr);
        EXPECT_EQ(direct->format->format, c.layout);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(argb(direct), argb(loaded));
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(direct);
    }
    // Cut short or not a PNG at all: nothing, quietly, for IMG_Load to read and say why.
    const auto whole = dir / "rgba.png";
    const auto size = std::filesystem::file_size(whole);
    std::filesystem::copy_file(whole, dir / "cut.png");
    std::filesystem::resize_file(dir / "cut.png", size / 2);
    std::ofstream(dir / "text.png") << "not a picture";
    for (const char* name : {"cut.png", "text.png", "missing.png"}) EXPECT_EQ(backend_sdl::readPngForTexture(dir / name), nullptr) << name;
}

}  // namespace
