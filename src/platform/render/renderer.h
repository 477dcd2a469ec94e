// Drawing: the engine's draw list turned into textured triangles in screen pixels, handed to a
// back end's RenderDevice in batches (consecutive quads that share a texture go in one call).
//
// Screen pixels here have their origin at the top left, y down, as back ends want them; the
// engine's screen points (input, cameras) have theirs at the bottom left.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/draw_list.h"
#include "platform/util/math.h"
#include "platform/assets/rich_text.h"
#include "platform/assets/sprite.h"

namespace platform {

class Engine;
class Graphic;
class Image;
class Resources;
class SkeletonView;
class Text;

struct DrawVertex {
    Vec2 position;  // pixels, top-left origin
    Vec2 uv;
    Color color;
};

// A texture the device made. id 0 is "no texture": the triangles take their vertex colour.
struct TextureInfo {
    std::uint32_t id = 0;
    Vec2 size;  // pixels
    std::uint64_t stamp = 0;  // the sprite's stamp the texture was made from
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual Vec2 pixelSize() const = 0;
    // The texture of a sprite, made on first use and kept; made again for a sprite of another stamp.
    virtual TextureInfo spriteTexture(const Sprite& sprite) = 0;
    // The sprites a new draw list shows, before it is drawn: a device may make their textures
    // together (decoding in parallel) rather than one by one as they are met. Those the list holds
    // but its first frame does not show (off the screen, clear) come in a second call, after it.
    virtual void prepareSprites(std::span<const Sprite* const> sprites) { (void)sprites; }
    // One line of text rasterised in white at `pixelSize`, kept while it is drawn each frame.
    virtual TextureInfo textTexture(std::string_view text, const TextStyle& style, float pixelSize,
                                    const Font* font) = 0;
    virtual float textWidth(std::string_view text, const TextStyle& style, float pixelSize,
                            const Font* font) = 0;
    virtual float lineHeight(const TextStyle& style, float pixelSize, const Font* font) = 0;

    virtual void beginFrame(Color clear) = 0;
    virtual void drawTriangles(std::uint32_t texture, std::span<const DrawVertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void endFrame() = 0;
};

class Renderer {
public:
    // `resources` finds the sprites that skeleton attachments name; it may be null.
    Renderer(Engine& engine, RenderDevice& device, Resources* resources);

    void render(Color clear);

    struct Stats {
        int drawCalls = 0;
        int quads = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    // Local units of `g`'s object to screen pixels.
    Affine toScreen(const DrawItem& item) const;
    void drawImage(const Image& image, const Affine& m);
    void drawText(const Text& text, const Affine& m);
    void drawSkeleton(const SkeletonView& view, const Affine& m);
    void quad(TextureInfo texture, const Affine& m, Rect local, Rect uv, Color color);
    void flush();
    // Whether `local` under `m` touches the screen with something to see: what does not, this
    // frame reads no picture for.
    bool shows(const Affine& m, Rect local, Color color) const;
    // The rectangle an image draws in its object's units, sized by `size` where it has no rect.
    static Rect imageRect(const Image& image, Vec2 size);
    void prepareSprites(const std::vector<DrawItem>& items);

    Engine& engine_;
    RenderDevice& device_;
    Resources* resources_;
    Stats stats_;
    DrawList drawList_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::uint32_t batchTexture_ = 0;
    std::vector<TextRun> runs_;
    std::uint64_t preparedBuild_ = 0;  // the draw list build whose sprites were last prepared
    std::vector<const Sprite*> toPrepare_;
    std::vector<std::shared_ptr<const Sprite>> preparedHeld_;  // attachment sprites, alive while prepared
    // Sprites of a new draw list that its first frame does not show (off the screen, clear),
    // prepared after that frame, so the first one waits only for what it shows.
    std::vector<std::shared_ptr<const Sprite>> later_;
};

}  // namespace platform
