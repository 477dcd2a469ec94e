// Our own renderer on OpenGL ES 2.0 (the subset desktop OpenGL 2.1 also has, as phones and WebGL
// do). Sprites and lines of text are packed into atlas pages as they are first drawn; a frame is
// queued, swept from the top down so what opaque pictures hide is not sent (cover_grid.h), and
// drawn from one vertex buffer, one call per run on the same page; colours are premultiplied by
// alpha. It knows no window system: the back end makes the context and hands it decoded pictures
// and rasterised text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend_gl/cover_grid.h"
#include "backend_gl/rgba_image.h"
#include "backend_gl/text_source.h"
#include "platform/render/renderer.h"

namespace backend_gl {

struct GlFunctions;

struct GlSetup {
    // Looks up a GL entry point by name; unused where the calls are linked in (WebGL).
    void* (*procAddress)(const char* name) = nullptr;
    // The drawable's size in pixels, asked at each frame.
    std::function<platform::Vec2()> drawableSize;
    // Reads a sprite's file; an empty image and `error` set when it cannot.
    std::function<RgbaImage(const std::filesystem::path& file, std::string& error)> decode;
    // Lines of text.
    std::unique_ptr<TextSource> text;
    // A new texture is all clear already (WebGL's are): atlas pages are made without sending
    // their zeros.
    bool texturesStartClear = false;
    // When set, drawing goes into a framebuffer of this size of the device's own (tests compare
    // its pixels) rather than the drawable.
    platform::Vec2 offscreenSize;
};

class GlDevice : public platform::RenderDevice {
public:
    // Draws with the GL context current now.
    explicit GlDevice(GlSetup setup);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    // False when the context lacks what we need (the reason is logged).
    bool ok() const { return ok_; }

    platform::Vec2 pixelSize() const override;
    platform::TextureInfo spriteTexture(const platform::Sprite& sprite) override;
    platform::TextureInfo textTexture(std::string_view text, const platform::TextStyle& style,
                                      float pixelSize, const platform::Font* font) override;
    float textWidth(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font) override;
    float lineHeight(const platform::TextStyle& style, float pixelSize, const platform::Font* font) override;
    void beginFrame(platform::Color clear) override;
    void drawTriangles(std::uint32_t texture, std::span<const platform::DrawVertex> vertices,
                       std::span<const int> indices) override;
    void endFrame() override;

    // The frame drawn last (before the window presents it); empty when nothing draws.
    RgbaImage readFrame() const;
    // What the frame drawn last cost in GL draw calls.
    int drawCalls() const { return drawCalls_; }
    int atlasPages() const { return int(pages_.size()); }

    // Items this frame hid whole under the opaque interiors of items drawn after them.
    int hiddenItems() const { return hiddenItems_; }
    // Off, every item is drawn whole, hidden or not (to compare the two). On, frames whose pictures
    // cover them deep are swept.
    void setHideCovered(bool on) { hideCovered_ = on; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Page {
        unsigned texture = 0;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the packer's open shelf
        bool text = false;
    };
    struct Region {
        std::uint32_t page = 0;
        platform::Vec2 uvMin, uvSize;
        // The picture's outline (spriteOutline) and its opaque interior (spriteInterior) in
        // outlines_, when it has them.
        std::uint32_t outlineFirst = 0, outlineCount = 0, interiorFirst = 0, interiorCount = 0;
    };
    // Something queued to draw this frame: a whole picture on a parallelogram in one colour (its
    // four corners), or any triangles; then, once the frame is swept from the top down, whether
    // it shows whole, in pieces (boxes its shape is cut to) or not at all.
    struct Item {
        std::uint32_t texture;
        std::uint32_t first, count;            // corners in staged_
        std::uint32_t indexFirst, indexCount;  // in stagedIndices_; none for a picture
        enum class Show : std::uint8_t { Whole, Pieces, Hidden } show = Show::Whole;
        std::uint32_t pieceFirst = 0, pieceCount = 0;
        std::uint32_t shapeFirst = 0, shapeCount = 0;  // a picture's outline on the screen, cut to where it shows
        bool picture() const { return indexCount == 0; }
    };
    struct Box {
        float x0, y0, x1, y1;
    };
    // Where a picture's quad puts its unit square: origin + across * u + down * v.
    struct Placing {
        platform::Vec2 origin, across, down;
        float det() const { return across.x * down.y - across.y * down.x; }
        platform::Vec2 at(platform::Vec2 uv) const { return origin + across * uv.x + down * uv.y; }
        // The point of the unit square at `p`; det() must not be 0.
        platform::Vec2 unit(platform::Vec2 p) const {
            const platform::Vec2 d = p - origin;
            return {(d.x * down.y - d.y * down.x) / det(), (across.x * d.y - across.y * d.x) / det()};
        }
    };
    static Placing placing(const platform::DrawVertex* quad) {
        return {quad[0].position, quad[1].position - quad[0].position, quad[3].position - quad[0].position};
    }
    struct Draw {
        std::uint32_t page;
        int first, count;  // in indices
        bool plain;        // every vertex opaque white: the texture as it is
    };
    // A place for a w x h image, on a page of the kind asked for (new pages as needed).
    bool place(int w, int h, bool text, std::uint32_t& page, int& x, int& y);
    std::uint32_t newPage(int w, int h, bool text);
    // Uploads straight-alpha pixels premultiplied; the texture id for them, or 0.
    std::uint32_t addImage(const RgbaImage& image, bool text);
    // The same pixels, at a place on a page.
    void upload(std::uint32_t page, int x, int y, const RgbaImage& image);
    // New pixels of the same size for a sprite's texture, in its place; its id.
    std::uint32_t replaceImage(std::uint32_t id, const RgbaImage& image);
    // A sprite's outline and interior, into outlines_.
    void shape(Region& r, const RgbaImage& image);
    // Whether a quad shows the whole of its picture in one colour on a parallelogram.
    static bool wholePicture(std::span<const platform::DrawVertex> quad);
    // A picture item's outline (or quad) and interior on the screen, into `out`.
    std::span<const platform::Vec2> onScreen(const Item& item, bool interior, platform::Vec2* out) const;
    // Walks the queued items from the top down: which show, and where.
    void sweep();
    void sweepPicture(Item& item);
    void keepShape(Item& item, std::span<const platform::Vec2> shape);
    // Queues an item's triangles to draw, as the sweep left it.
    void emit(const Item& item);
    // Queues vertices and fan or indexed triangles over them on the region's page.
    void emitPolygon(const Region& r, std::span<const platform::DrawVertex> corners);
    void emitTriangles(const Region& r, std::span<const platform::DrawVertex> vertices, std::span<const int> indices);
    // Queues vertices; the first one's index, and whether they are all opaque white.
    std::size_t addVertices(const Region& r, std::span<const platform::DrawVertex> vertices, bool& plain);
    void addDraw(const Region& r, int first, int count, bool plain);
    void dropText();
    // Draws the queued items.
    void flush();
    // Draws what is in vertices_ and indices_.
    void submit();
    void bindFrameState();

    std::unique_ptr<GlFunctions> gl_;
    GlSetup setup_;
    bool ok_ = false;
    platform::Vec2 offscreenSize_;
    unsigned framebuffer_ = 0, colorTexture_ = 0;
    // [0] tints by the vertex colour; [1] copies the texture, which drivers do faster.
    unsigned programs_[2] = {}, vertexBuffer_ = 0, indexBuffer_ = 0;
    int scaleLocations_[2] = {-1, -1};
    unsigned currentProgram_ = 0;
    int maxTexture_ = 2048;
    std::vector<Page> pages_;
    std::vector<Region> regions_;  // by texture id; 0 is the white texel for plain quads
    std::vector<std::uint32_t> freeRegions_;
    std::vector<platform::Vec2> outlines_;  // every outline's corners, one after another
    std::unordered_map<std::string, platform::TextureInfo> sprites_;  // by file
    struct CachedText {
        platform::TextureInfo info;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, CachedText> texts_;
    bool textPagesFull_ = false;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Draw> draws_;
    std::vector<Item> items_;
    std::vector<platform::DrawVertex> staged_;
    std::vector<int> stagedIndices_;
    std::vector<Box> pieces_;
    std::vector<platform::Vec2> shapes_;
    CoverGrid cover_;
    int hiddenItems_ = 0;
    bool hideCovered_ = true;
    float covered_ = 0;  // pixels the pictures of the frame swept last covered, overlaps counted
    std::vector<std::uint8_t> pixels_;  // upload scratch
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0, callsThisFrame_ = 0;
    platform::Vec2 framePixels_;
};

}  // namespace backend_gl
