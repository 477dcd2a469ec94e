// Our own renderer on OpenGL ES 2.0 (the subset desktop OpenGL 2.1 also has, as phones and WebGL
// do). Sprites and lines of text are packed into atlas pages as they are first drawn; a frame's
// quads go into one vertex buffer, drawn with one call per run of quads on the same page; colours
// are premultiplied by alpha. SDL makes the window and the context.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend_sdl/font_cache.h"
#include "platform/renderer.h"

namespace backend_sdl {

struct GlFunctions;

class GlRenderDevice : public platform::RenderDevice {
public:
    // Draws with the GL context current on `window` (neither owned): into the window, or with an
    // `offscreenSize`, into a framebuffer of that size of its own (tests compare its pixels).
    GlRenderDevice(SDL_Window* window, std::filesystem::path defaultFont, platform::Vec2 offscreenSize = {});
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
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

    // The frame drawn last (before the window presents it), as a surface the caller frees.
    SDL_Surface* readFrame() const;
    bool savePng(const std::filesystem::path& file) const;
    // What the frame drawn last cost in GL draw calls.
    int drawCalls() const { return drawCalls_; }
    int atlasPages() const { return int(pages_.size()); }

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
    std::uint32_t addImage(SDL_Surface* surface, bool text);
    void dropText();
    void flush();
    void bindFrameState();

    std::unique_ptr<GlFunctions> gl_;
    SDL_Window* window_;
    FontCache fonts_;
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
    std::vector<std::uint8_t> pixels_;  // upload scratch
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0, callsThisFrame_ = 0;
    platform::Vec2 framePixels_;
};

}  // namespace backend_sdl
