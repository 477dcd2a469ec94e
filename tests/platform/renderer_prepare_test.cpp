// A new draw list's pictures are read before it is drawn, all together; those its first frame does
// not show (off the screen, clear) wait until after that frame, so the first one waits only for
// what it shows.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

// Fake device that draws nothing and records what the renderer asks of it as sets of resource
// paths. Every sprite gets texture 1 with its own size, which is enough for the renderer to go on
// and emit quads.
class CountingDevice : public RenderDevice {
public:
    Vec2 pixelSize() const override { return {1080, 1920}; }
    TextureInfo spriteTexture(const Sprite& s) override {
        read.insert(s.resourcePath());
        return {1, s.size};
    }
    void prepareSprites(std::span<const Sprite* const> sprites) override {
        // A new set is added even for an empty span, so prepared.size() counts calls and not
        // pictures.
        prepared.emplace_back();
        for (const Sprite* s : sprites) prepared.back().insert(s->resourcePath());
    }
    TextureInfo textTexture(std::string_view, const TextStyle&, float, const Font*) override { return {}; }
    float textWidth(std::string_view, const TextStyle&, float, const Font*) override { return 0; }
    float lineHeight(const TextStyle&, float, const Font*) override { return 0; }
    void beginFrame(Color) override { quads = 0; }
    void drawTriangles(std::uint32_t, std::span<const DrawVertex>, std::span<const int> indices) override {
        // Six indices make two triangles, which is one quad. A call with 12 indices adds 2, so the
        // count does not depend on how quads are batched.
        quads += int(indices.size() / 6);
    }
    void endFrame() override {}

    std::set<std::string> read;                   // pictures whose texture was asked for
    std::vector<std::set<std::string>> prepared;  // each call's pictures
    int quads = 0;                                // drawn in the last frame
};

TEST(RendererPrepare, WhatTheFirstFrameDoesNotShowIsReadAfterIt) {
    Engine engine;
    engine.setScreenSize({1080, 1920});
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    // Equal to the screen size, so the positions below can be read as pixels.
    canvas.getComponent<Canvas>()->referenceResolution = {1080, 1920};
    auto picture = [&](const std::string& name, Vec2 at, float alpha) -> Object& {
        Object& o = engine.createObject(name, &canvas);
        o.setAnchors({0, 0}, {0, 0});
        o.setSizeDelta({200, 200});
        o.setAnchoredPosition(at);
        auto sprite = std::make_shared<Sprite>();
        sprite->setResourcePath("Art/" + name);
        sprite->size = {200, 200};
        Image& image = o.addComponent<Image>();
        image.sprite = sprite;
        image.color.a = alpha;
        return o;
    };
    picture("Shown", {540, 960}, 1);
    // 200 high around y -400, it covers -500 to -300 and lies wholly off the screen.
    Object& below = picture("Below", {540, -400}, 1);
    // In the same place as Shown, so only its zero alpha can keep it out of the first frame.
    picture("Clear", {540, 960}, 0);
    picture("Edge", {-99, 960}, 1);  // a pixel of it on the screen
    engine.step(1.0f / 60);
    CountingDevice device;
    Renderer renderer(engine, device, nullptr);

    renderer.render({1, 1, 1, 1});
    ASSERT_EQ(device.prepared.size(), 1u);
    // Edge is 200 wide around x -99, so it reaches from -199 to 1 and counts as shown.
    EXPECT_EQ(device.prepared[0], (std::set<std::string>{"Art/Shown", "Art/Edge"}));
    EXPECT_EQ(device.read, (std::set<std::string>{"Art/Shown", "Art/Edge"}));
    EXPECT_EQ(device.quads, 2);

    // Nothing has moved since, yet this render brings the second prepare call, with the two
    // pictures left over.
    renderer.render({1, 1, 1, 1});
    ASSERT_EQ(device.prepared.size(), 2u);
    EXPECT_EQ(device.prepared[1], (std::set<std::string>{"Art/Below", "Art/Clear"})) << "after the first frame";
    EXPECT_EQ(device.quads, 2) << "the same frame";

    // Now it covers y 300 to 500. The three quads are Shown, Edge and Below; Clear still adds
    // none.
    below.setAnchoredPosition({540, 400});
    engine.step(1.0f / 60);
    renderer.render({1, 1, 1, 1});
    EXPECT_EQ(device.quads, 3) << "on the screen, it is drawn";
    EXPECT_TRUE(device.read.contains("Art/Below"));
}

}  // namespace
