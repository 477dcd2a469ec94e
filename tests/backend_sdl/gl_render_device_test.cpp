// Our GL renderer draws the pictures SDL's software renderer draws. Needs an X display with GL
// (ctest runs it under xvfb-run with Mesa's llvmpipe); skipped without one.
#include "backend_sdl/gl_render_device.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend_sdl/sdl_render_device.h"
#include "backend_sdl/sdl_window.h"
#include "platform/scene/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/widgets.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

// Both renderers get this same font file; otherwise the label's pixels could not be compared.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Serves as the canvas's reference resolution and as the size of both frames, so one canvas unit
// is one pixel.
constexpr Vec2 kScreen{540, 960};

bool haveDisplay() {
    // An empty DISPLAY counts as none, just like an unset one.
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

// A GL device on a small window; a test without a display or GL skips.
class GlRenderDevice : public testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no X display: run under xvfb-run to compare the GL renderer";
        sdl_ = std::make_unique<backend_sdl::SdlLibraries>(true);
        ASSERT_TRUE(sdl_->ok());
        window_ = std::make_unique<backend_sdl::SdlWindow>("GL test", Vec2{108, 192});
        if (!window_->glContext()) GTEST_SKIP() << "no OpenGL context on this display";
        device_ = std::make_unique<backend_sdl::GlRenderDevice>(window_->window(), kFont, kScreen);
        ASSERT_TRUE(device_->ok());
    }
    backend_sdl::GlRenderDevice& device() { return *device_; }

private:
    std::unique_ptr<backend_sdl::SdlLibraries> sdl_;
    std::unique_ptr<backend_sdl::SdlWindow> window_;
    std::unique_ptr<backend_sdl::GlRenderDevice> device_;
};

// How far two frames of one size lie apart: the largest channel difference, and how many channels
// are off by more than 3.
struct Apart {
    int worst = 0, off = 0;
};
Apart apart(const SDL_Surface* a, const SDL_Surface* b) {
    Apart d;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) {
            const int diff = std::abs(int(pa[x]) - int(pb[x]));
            d.worst = std::max(d.worst, diff);
            d.off += diff > 3;
        }
    }
    return d;
}

// A label over the scene, as every screen has.
void addLabel(Engine& engine, Object& canvas, float y) {
    Object& label = engine.createObject("Label", &canvas);
    label.setAnchors({0, 0}, {0, 0});
    label.setSizeDelta({500, 120});
    label.setAnchoredPosition({270, y});
    Text& text = label.addComponent<Text>();
    text.text = "Pick something comfy and bright!";
    text.fontSize = 30;
    text.color = {0.4f, 0.2f, 0.3f, 1};
}

// A disc of `rgba` with clear corners and a soft edge, as most of our art is.
std::shared_ptr<Sprite> disc(const testing_support::TempFolder& dir, const std::string& name, int size,
                             SDL_Color rgba) {
    // On a little-endian machine this format puts the bytes in the order red, green, blue, alpha,
    // which the writes to p[0] to p[3] rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - float(size) / 2, dy = float(y) + 0.5f - float(size) / 2;
            // Alpha falls from 1 to 0 over the last pixel before the rim, measured from pixel
            // centres. With size 128, the pixel at x 0, y 64 lies about 63.5 from the centre and
            // gets about half; the corner lies beyond 64 and is clamped to 0.
            const float edge = std::clamp(float(size) / 2 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Clear pixels keep the full colour and only alpha drops, so filtering at the edge
            // doesn't pull in black.
            p[0] = rgba.r, p[1] = rgba.g, p[2] = rgba.b, p[3] = Uint8(float(rgba.a) * edge);
        }
    const auto file = dir / (name + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    ContentErrors errors;
    return Sprite::load(file, name, errors);
}

// Sprites, tinted and faded, plain rectangles and a label, overlapping on a pale background.
void buildScene(Engine& engine, const testing_support::TempFolder& dir) {
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    canvas.getComponent<Canvas>()->referenceResolution = kScreen;
    const std::shared_ptr<Sprite> sprites[] = {disc(dir, "pink", 128, {240, 120, 170, 255}),
                                               disc(dir, "mint", 96, {90, 210, 170, 200}),
                                               disc(dir, "sun", 200, {250, 210, 60, 255})};
    for (int i = 0; i < 24; ++i) {
        Object& o = engine.createObject("Sprite", &canvas);
        o.setAnchors({0, 0}, {0, 0});
        o.setSizeDelta({float(80 + (i % 4) * 20), float(80 + (i % 3) * 30)});
        o.setAnchoredPosition({float(60 + (i * 73) % 420), float(80 + (i * 157) % 800)});
        Image& image = o.addComponent<Image>();
        image.sprite = sprites[i % 3];
        image.color = {1, 1 - 0.03f * float(i), 1, i % 5 == 0 ? 0.5f : 1};
    }
    for (int i = 0; i < 3; ++i) {
        Object& o = engine.createObject("Panel", &canvas);
        o.setAnchors({0, 0}, {0, 0});
        o.setSizeDelta({300, 60});
        o.setAnchoredPosition({270, float(200 + 260 * i)});
        o.addComponent<Image>().color = {0.5f, 0.3f, 0.9f, 0.3f + 0.3f * float(i)};
    }
    addLabel(engine, canvas, 880);
    engine.step(1.0f / 60);
}

TEST_F(GlRenderDevice, AFrameMatchesTheSoftwareFrame) {
    backend_sdl::GlRenderDevice& gl = device();
    testing_support::TempFolder dir;
    Engine engine{EngineConfig{kScreen}};
    buildScene(engine, dir);
    const Color clear{0.98f, 0.94f, 0.96f, 1};
    Renderer glRenderer(engine, gl, nullptr);
    glRenderer.render(clear);
    backend_sdl::OffscreenTarget target(kScreen);
    backend_sdl::SdlRenderDevice software(target.renderer(), kFont);
    Renderer softwareRenderer(engine, software, nullptr);
    softwareRenderer.render(clear);

    SDL_Surface* mine = gl.readFrame();
    ASSERT_NE(mine, nullptr);
    SDL_Surface* theirs = SDL_ConvertSurfaceFormat(target.surface(), mine->format->format, 0);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(mine->w, theirs->w);
    ASSERT_EQ(mine->h, theirs->h);
    // Rounding differs by a step or two; coverage along an edge may differ for a pixel now and then.
    const auto [worst, off] = apart(mine, theirs);
    SDL_FreeSurface(mine);
    SDL_FreeSurface(theirs);
    const int channels = int(kScreen.x * kScreen.y) * 4;
    EXPECT_LE(off, channels / 500) << "channels off by more than 3 (the worst by " << worst << ")";
    EXPECT_LE(gl.drawCalls(), 3) << "the sprites share a page; the label and plain quads too";
    EXPECT_LT(gl.drawCalls(), softwareRenderer.stats().drawCalls);
}

// A picture the game writes again (a won level's keepsake) is drawn anew once its sprite's stamp
// changes: at its old size, in its old place on the atlas; at another, in a new one.
TEST_F(GlRenderDevice, APictureWrittenAgainIsDrawnAnew) {
    backend_sdl::GlRenderDevice& gl = device();
    testing_support::TempFolder dir;
    Engine engine{EngineConfig{kScreen}};
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    canvas.getComponent<Canvas>()->referenceResolution = kScreen;
    Object& kept = engine.createObject("Kept", &canvas);
    kept.setSizeDelta({300, 300});
    Image& image = kept.addComponent<Image>();
    engine.step(1.0f / 60);
    Renderer renderer(engine, gl, nullptr);
    // The colour drawn in the middle of the screen, where the picture is.
    auto middle = [&] {
        renderer.render({1, 1, 1, 1});
        SDL_Surface* frame = gl.readFrame();
        EXPECT_NE(frame, nullptr);
        if (!frame) return SDL_Color{};
        SDL_Color c{};
        const auto* p = static_cast<const Uint8*>(frame->pixels) + (frame->h / 2) * frame->pitch + (frame->w / 2) * 4;
        Uint32 pixel = 0;
        std::memcpy(&pixel, p, 4);
        SDL_GetRGBA(pixel, frame->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(frame);
        return c;
    };
    std::uint64_t stamp = 0;
    for (const int size : {128, 160}) {
        SCOPED_TRACE(size == 128 ? "at its old size" : "at another size");
        std::shared_ptr<Sprite> first = disc(dir, "kept", 128, {220, 30, 30, 255});
        first->stamp = ++stamp;
        image.sprite = first;
        EXPECT_EQ(middle().r, 220);
        std::shared_ptr<Sprite> again = disc(dir, "kept", size, {30, 60, 220, 255});
        again->stamp = ++stamp;
        image.sprite = again;
        const SDL_Color now = middle();
        EXPECT_EQ(now.r, 30);
        EXPECT_EQ(now.b, 220);
    }
}

// Many discs piled up, most of them opaque, some tinted or faded, and a label on top: deep
// enough that many lie wholly or partly under the opaque middles of others.
void buildDeepScene(Engine& engine, const testing_support::TempFolder& dir) {
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    canvas.getComponent<Canvas>()->referenceResolution = kScreen;
    const std::shared_ptr<Sprite> sprites[] = {disc(dir, "pink", 128, {240, 120, 170, 255}),
                                               disc(dir, "mint", 96, {90, 210, 170, 200}),
                                               disc(dir, "sun", 160, {250, 210, 60, 255})};
    for (int i = 0; i < 240; ++i) {
        Object& o = engine.createObject("Sprite", &canvas);
        o.setAnchors({0, 0}, {0, 0});
        o.setSizeDelta({float(100 + (i % 5) * 15), float(100 + (i % 3) * 20)});
        o.setAnchoredPosition({float(30 + (i * 67) % 480), float(40 + (i * 131) % 880)});
        if (i % 11 == 0) o.setLocalEulerAngles({0, 0, 17});  // turned: hidden whole or drawn whole
        Image& image = o.addComponent<Image>();
        image.sprite = sprites[i % 3];
        image.color = {1, i % 4 == 1 ? 0.7f : 1, 1, i % 7 == 0 ? 0.6f : 1};
    }
    addLabel(engine, canvas, 480);
    engine.step(1.0f / 60);
}

// What lies under opaque middles is left out, or drawn only where it shows: the frame is the one
// drawn with everything whole.
TEST_F(GlRenderDevice, WhatLiesHiddenIsLeftOutAndTheFrameLooksTheSame) {
    backend_sdl::GlRenderDevice& gl = device();
    testing_support::TempFolder dir;
    Engine engine{EngineConfig{kScreen}};
    buildDeepScene(engine, dir);
    const Color clear{0.98f, 0.94f, 0.96f, 1};
    Renderer renderer(engine, gl, nullptr);
    gl.setHideCovered(false);
    renderer.render(clear);
    EXPECT_EQ(gl.hiddenItems(), 0);
    SDL_Surface* whole = gl.readFrame();
    gl.setHideCovered(true);
    renderer.render(clear);
    EXPECT_GT(gl.hiddenItems(), 5) << "some of the pile lies wholly under its top";
    SDL_Surface* swept = gl.readFrame();
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(swept, nullptr);
    const auto [worst, off] = apart(whole, swept);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(swept);
    EXPECT_EQ(off, 0) << "channels off by more than 3 (the worst by " << worst << ")";
}

}  // namespace
