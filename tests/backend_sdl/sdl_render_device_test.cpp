/*
 * Draws a small scene of one-colour sprites into an offscreen surface and reads back the pixel at
 * the middle of each. The pictures are written as PNGs and loaded as sprites, the engine is
 * stepped once, and a single render over white decodes and draws them. Reading the centres shows
 * whether a sprite got another's texture or its channels in the wrong order.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "backend_sdl/sdl_render_device.h"
#include "platform/scene/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/widgets.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

// Serves as both the target's size and the canvas's reference resolution, so one canvas unit is
// one pixel and a sprite at x -100 has its centre at column 50.
constexpr Vec2 kScreen{300, 200};

// A PNG of one colour: packed RGB when opaque (as the room's backdrop is cooked), else RGBA.
std::shared_ptr<Sprite> flat(const testing_support::TempFolder& dir, const std::string& name, SDL_Color c) {
    const bool opaque = c.a == 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, 40, 40, opaque ? 24 : 32, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const auto file = dir / (name + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    ContentErrors errors;
    return Sprite::load(file, name, errors);
}

// The sprites a new draw list shows are decoded together; each must still show its own picture,
// whatever its layout in the file, and one shown twice shows it twice.
TEST(SdlRenderDevice, SpritesOfANewDrawListShowTheirOwnColours) {
    backend_sdl::SdlLibraries sdl{false};
    testing_support::TempFolder dir;
    Engine engine{EngineConfig{kScreen}};
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    canvas.getComponent<Canvas>()->referenceResolution = kScreen;
    // The half-transparent blue has alpha 128, so white keeps 127/255 of its strength: red and
    // green come out at 127 and blue stays 255.
    const struct {
        std::shared_ptr<Sprite> sprite;
        float x;
        SDL_Color seen;  // over the white background
    } cases[] = {
        {flat(dir, "opaque", {200, 40, 90, 255}), -100, {200, 40, 90, 255}},
        {flat(dir, "half", {0, 0, 255, 128}), 0, {127, 127, 255, 255}},
        {flat(dir, "opaque2", {10, 220, 30, 255}), 100, {10, 220, 30, 255}},
    };
    for (const auto& c : cases) {
        Object& o = engine.createObject("Sprite", &canvas);
        o.setSizeDelta({40, 40});
        o.setAnchoredPosition({c.x, 0});
        o.addComponent<Image>().sprite = c.sprite;
    }
    Object& again = engine.createObject("Again", &canvas);
    again.setSizeDelta({40, 40});
    // Clear of the row of sprites: it covers 40 to 80 units above the middle, and they reach up to
    // 20.
    again.setAnchoredPosition({0, 60});
    again.addComponent<Image>().sprite = cases[0].sprite;
    engine.step(1.0f / 60);

    backend_sdl::OffscreenTarget target(kScreen);
    backend_sdl::SdlRenderDevice device(target.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Renderer renderer(engine, device, nullptr);
    renderer.render({1, 1, 1, 1});

    SDL_Surface* s = target.surface();
    // Steps 4 bytes for each pixel, so the target's surface must be a 32-bit one.
    auto at = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(
            *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4),
            s->format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    for (const auto& c : cases) {
        const SDL_Color p = at(int(kScreen.x / 2 + c.x), int(kScreen.y / 2));
        // Two steps of tolerance leave room for rounding in the blend.
        EXPECT_NEAR(p.r, c.seen.r, 2) << c.sprite->resourcePath();
        EXPECT_NEAR(p.g, c.seen.g, 2) << c.sprite->resourcePath();
        EXPECT_NEAR(p.b, c.seen.b, 2) << c.sprite->resourcePath();
    }
    // Canvas y grows upwards and surface rows count downwards, so the sprite at y 60 is found at
    // row 100 - 60 = 40.
    const SDL_Color twice = at(int(kScreen.x / 2), int(kScreen.y / 2 - 60));
    EXPECT_EQ(int(twice.r), 200);
    EXPECT_EQ(int(twice.g), 40);
}

}  // namespace
