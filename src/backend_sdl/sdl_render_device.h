// The SDL2 renderer behind the engine's drawing: a window's renderer or a software renderer over
// an offscreen surface (headless screenshots), through the same code.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend_sdl/font_cache.h"
#include "platform/render/renderer.h"

namespace backend_sdl {

class SdlRenderDevice : public platform::RenderDevice {
public:
    // Draws with `renderer` (not owned). `defaultFont` is the font file for labels that name none.
    SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path defaultFont);
    ~SdlRenderDevice() override;

    platform::Vec2 pixelSize() const override;
    platform::TextureInfo spriteTexture(const platform::Sprite& sprite) override;
    void prepareSprites(std::span<const platform::Sprite* const> sprites) override;
    platform::TextureInfo textTexture(std::string_view text, const platform::TextStyle& style,
                                      float pixelSize, const platform::Font* font) override;
    float textWidth(std::string_view text, const platform::TextStyle& style, float pixelSize,
                    const platform::Font* font) override;
    float lineHeight(const platform::TextStyle& style, float pixelSize, const platform::Font* font) override;
    void beginFrame(platform::Color clear) override;
    void drawTriangles(std::uint32_t texture, std::span<const platform::DrawVertex> vertices,
                       std::span<const int> indices) override;
    void endFrame() override;

    SDL_Renderer* renderer() const { return renderer_; }

private:
    std::uint32_t addTexture(SDL_Texture* texture);
    // Draws the batch in scratch_ as plain fills when every quad in it is upright and opaque.
    bool fillOpaqueRects(std::span<const int> indices);
    // Makes and keeps the texture of a decoded sprite (taking the surface; null: a failure).
    platform::TextureInfo keepSpriteTexture(const platform::Sprite& sprite, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    FontCache fonts_;
    std::vector<SDL_Texture*> textures_{nullptr};                            // by id; 0 is none
    std::unordered_map<std::string, platform::TextureInfo> spriteTextures_;  // by file
    struct CachedText {
        platform::TextureInfo info;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, CachedText> textTextures_;
    std::vector<SDL_Vertex> scratch_;
    std::uint64_t frame_ = 0;
};

// A software-rendered surface of a given size, for headless drawing and screenshots.
class OffscreenTarget {
public:
    explicit OffscreenTarget(platform::Vec2 size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // ARGB8888; read channels through its format
    // Writes the surface as PNG; false (and a logged error) on failure.
    bool savePng(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// What `renderer` has drawn so far this frame, as PNG (a window's frame before it is presented).
bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);
// The same as a surface of the caller's (ABGR8888); nullptr when it cannot be read.
SDL_Surface* readRenderer(SDL_Renderer* renderer);

// SDL, SDL_image and SDL_ttf started for this process (video only when a window is wanted).
class SdlLibraries {
public:
    explicit SdlLibraries(bool video);
    ~SdlLibraries();
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace backend_sdl
