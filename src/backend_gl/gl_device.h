// Our own renderer on OpenGL ES 2.0 (the subset desktop OpenGL 2.1 also has, as phones and WebGL
// do). Sprites and lines of text are packed into atlas pages as they are first drawn; a frame's
// quads go into one vertex buffer, drawn with one call per run of quads on the same page; colours
// are premultiplied by alpha. It knows no window system: the back end makes the context and hands
// it decoded pictures and rasterised text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

private:
    struct Vertex {
        float x, y, z, u, v;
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
        // The picture's outline (sprite_outline.h) in outlines_, when it has one.
        std::uint32_t outlineFirst = 0, outlineCount = 0;
        // Its split (spriteSplit), when it has one: sixteen corners from splitCorners in outlines_,
        // the interior's and the rim's triangles in splitIndices_.
        std::uint32_t splitCorners = 0, interiorFirst = 0, interiorCount = 0, rimFirst = 0, rimCount = 0;
    };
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
    // Queues triangles on the region's page at depth z.
    void append(const Region& r, std::span<const platform::DrawVertex> vertices, std::span<const int> indices,
                float z);
    // Queues vertices at depth z; the first one's index, and whether they are all opaque white.
    std::size_t addVertices(const Region& r, std::span<const platform::DrawVertex> vertices, float z, bool& plain);
    // Queues triangles over vertices from `base`, blended or (an interior) opaque.
    template <class Index>
    void addTriangles(const Region& r, std::size_t base, std::span<const Index> indices, bool plain, bool opaque);
    // The depth of the next item drawn, nearer than all before it this frame.
    float nextDepth();
    // Queues a quad that shows the whole of an outlined picture as its outline; false when the
    // quad is not such a one.
    bool appendOutlined(const Region& r, std::span<const platform::DrawVertex> quad);
    void dropText();
    void flush();
    void bindFrameState();

    std::unique_ptr<GlFunctions> gl_;
    GlSetup setup_;
    bool ok_ = false;
    platform::Vec2 offscreenSize_;
    unsigned framebuffer_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
    // With depth bits, opaque interiors are drawn front to back first and hide what lies under them.
    bool depth_ = false;
    int depthItems_ = 0;        // items given a depth since the depth buffer was last cleared
    bool depthCleared_ = false;  // this frame
    bool splitting_ = false;     // this frame, interiors are drawn apart
    float covered_ = 0;          // pixels the outlined sprites covered this frame, overlaps counted
    // [0] tints by the vertex colour; [1] copies the texture, which drivers do faster.
    unsigned programs_[2] = {}, vertexBuffer_ = 0, indexBuffer_ = 0;
    int scaleLocations_[2] = {-1, -1};
    unsigned currentProgram_ = 0;
    int maxTexture_ = 2048;
    std::vector<Page> pages_;
    std::vector<Region> regions_;  // by texture id; 0 is the white texel for plain quads
    std::vector<std::uint32_t> freeRegions_;
    std::vector<platform::Vec2> outlines_;  // every outline's corners, one after another
    std::vector<std::uint8_t> splitIndices_;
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
    std::vector<std::uint16_t> opaqueIndices_;  // interiors, in the order drawn
    std::vector<Draw> opaqueDraws_;
    std::vector<std::uint8_t> pixels_;  // upload scratch
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0, callsThisFrame_ = 0;
    platform::Vec2 framePixels_;
};

}  // namespace backend_gl
