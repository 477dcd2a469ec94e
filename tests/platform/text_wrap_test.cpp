// A label breaks into the same lines on every screen size: its words are measured at the layout's
// own size, not at the screen's, where hinting makes small text relatively wider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

// Text as a hinting rasteriser measures it: each glyph rounds up to whole pixels, so at small sizes
// a word is wider than its share of the large size.
class HintedDevice : public RenderDevice {
public:
    explicit HintedDevice(Vec2 size) : size_(size) {}
    Vec2 pixelSize() const override { return size_; }
    TextureInfo spriteTexture(const Sprite&) override { return {1, {1, 1}}; }
    TextureInfo textTexture(std::string_view text, const TextStyle& style, float px, const Font* font) override {
        drawn.emplace_back(text);
        return {2, {textWidth(text, style, px, font), px}};
    }
    float textWidth(std::string_view text, const TextStyle&, float px, const Font*) override {
        return float(text.size()) * float(int(px * 0.5f) + 1);
    }
    float lineHeight(const TextStyle&, float px, const Font*) override { return px * 1.2f; }
    void beginFrame(Color) override {}
    void drawTriangles(std::uint32_t, std::span<const DrawVertex>, std::span<const int>) override {}
    void endFrame() override {}

    std::vector<std::string> drawn;  // the pieces, in order; a line's first piece has no leading space

private:
    Vec2 size_;
};

std::vector<std::string> linesOn(Vec2 screen, const std::string& words, float boxWidth) {
    Engine engine;
    engine.setScreenSize(screen);
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
    canvas.getComponent<Canvas>()->referenceResolution = {1080, 1920};
    Object& label = engine.createObject("Label", &canvas);
    label.setSizeDelta({boxWidth, 200});
    Text& text = label.addComponent<Text>();
    text.text = words;
    text.fontSize = 44;
    engine.step(1.0f / 60);
    HintedDevice device(screen);
    Renderer(engine, device, nullptr).render({1, 1, 1, 1});
    std::vector<std::string> lines;
    for (const std::string& piece : device.drawn) {
        if (lines.empty() || piece.front() != ' ') {
            lines.push_back(piece);
        } else {
            lines.back() += piece;
        }
    }
    return lines;
}

TEST(TextWrap, ALabelBreaksAsOnTheLayoutsOwnSizeOnEveryScreen) {
    const std::string hint = "Hold an item to choose it";
    // 25 characters of 23 px at the layout's size: the box holds the line with a little to spare.
    const float box = 25 * 23 + 10;
    const std::vector<std::string> full = linesOn({1080, 1920}, hint, box);
    ASSERT_EQ(full, std::vector<std::string>{hint});
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{360, 640}, Vec2{1242, 2688}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " px wide");
        EXPECT_EQ(linesOn(screen, hint, box), full);
    }
}

}  // namespace
