/*
 * Builds a canvas with a red box and a black label, steps the engine once, draws it into an SDL
 * surface in memory and reads pixels back. No window is needed, and an empty frame fails on both
 * the box and the label.
 */
#include <gtest/gtest.h>

#include "backend_sdl/sdl_render_device.h"
#include "platform/scene/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

// Rows are pitch bytes apart, which may be more than width * 4. The surface must have 4 bytes a
// pixel; SDL_GetRGBA sorts out their channel order.
Color pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

class Offscreen : public ::testing::Test {
protected:
    backend_sdl::SdlLibraries sdl{false};
    Engine e{EngineConfig{{270, 480}}};
};

TEST_F(Offscreen, AFrameDrawsTheSceneNotABlankSurface) {
    Object& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    Object& box = e.createObject("Box", &canvas);
    box.setSizeDelta({400, 300});
    box.addComponent<Image>().color = {0.9f, 0.1f, 0.2f, 1};
    Object& label = e.createObject("Label", &canvas);
    label.setSizeDelta({1000, 200});
    label.setAnchoredPosition({0, -600});
    auto& text = label.addComponent<Text>();
    text.text = "Hello <b>world</b>";
    text.color = {0, 0, 0, 1};
    e.step(1.0f / 60);

    backend_sdl::OffscreenTarget target({270, 480});
    ASSERT_TRUE(target.renderer());
    backend_sdl::SdlRenderDevice device(target.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Renderer renderer(e, device, nullptr);
    renderer.render({1, 1, 1, 1});

    SDL_Surface* s = target.surface();
    // (135, 240) is the middle of the 270 by 480 target, inside the box.
    const Color middle = pixel(s, 135, 240);
    EXPECT_NEAR(middle.r, 0.9, 0.02);
    EXPECT_NEAR(middle.g, 0.1, 0.02);
    // Only the black text counts as dark: the white ground has red 1 and the box 0.9, both above
    // 0.5.
    int dark = 0;  // the text's pixels, below the box
    for (int y = 300; y < 480; ++y)
        for (int x = 0; x < 270; ++x) dark += pixel(s, x, y).r < 0.5f;
    EXPECT_GT(dark, 50) << "the label was drawn";
}

}  // namespace
