#include "backend_sdl/sdl_render_device.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "backend_sdl/png_file.h"
#include "platform/util/log.h"

namespace backend_sdl {

using namespace platform;

namespace {
// Text textures not drawn for this many frames are let go.
constexpr std::uint64_t kTextKeepFrames = 120;

// Decoding threads for a new draw list's sprites, the calling one included.
constexpr unsigned kMaxDecoders = 4;

// A sprite's picture as a texture takes it without another pass: an opaque picture (packed RGB
// from the PNG) becomes XRGB here, as SDL's own conversion of packed RGB goes pixel by pixel
// through its generic path and costs more than the decoding. The cooked art's PNGs decode straight
// into that layout; others through IMG_Load. Safe on any thread.
SDL_Surface* decodeForTexture(const char* file) {
    if (SDL_Surface* direct = readPngForTexture(file)) return direct;
    SDL_Surface* s = IMG_Load(file);
    if (!s || s->format->format != SDL_PIXELFORMAT_RGB24) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!out) return s;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        Uint32* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + std::ptrdiff_t(y) * out->pitch);
        for (int x = 0; x < s->w; ++x, from += 3)
            to[x] = 0xff000000u | Uint32(from[0]) << 16 | Uint32(from[1]) << 8 | from[2];
    }
    SDL_FreeSurface(s);
    return out;
}

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path defaultFont)
    : renderer_(renderer), fonts_(std::move(defaultFont)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

Vec2 SdlRenderDevice::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

std::uint32_t SdlRenderDevice::addTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 1; i < textures_.size(); ++i)
        if (!textures_[i]) {
            textures_[i] = texture;
            return std::uint32_t(i);
        }
    textures_.push_back(texture);
    return std::uint32_t(textures_.size() - 1);
}

TextureInfo SdlRenderDevice::spriteTexture(const Sprite& sprite) {
    const std::string& key = sprite.file.native();  // no copy: this runs for every sprite drawn
    if (auto it = spriteTextures_.find(key); it != spriteTextures_.end()) {
        if (it->second.stamp == sprite.stamp) return it->second;
        // The file was written again: its old texture goes.
        if (it->second.id) {
            SDL_DestroyTexture(textures_[it->second.id]);
            textures_[it->second.id] = nullptr;
        }
        spriteTextures_.erase(it);
    }
    SDL_Surface* surface = decodeForTexture(key.c_str());
    if (!surface) logError("cannot read sprite " + key + ": " + IMG_GetError());
    return keepSpriteTexture(sprite, surface);
}

TextureInfo SdlRenderDevice::keepSpriteTexture(const Sprite& sprite, SDL_Surface* surface) {
    TextureInfo info;
    if (surface) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface))
            info = {addTexture(t), {float(surface->w), float(surface->h)}};
        SDL_FreeSurface(surface);
    }
    info.stamp = sprite.stamp;
    spriteTextures_[sprite.file.native()] = info;  // a failure is remembered too, so it is reported once
    return info;
}

void SdlRenderDevice::prepareSprites(std::span<const Sprite* const> sprites) {
    std::vector<const Sprite*> missing;
    std::unordered_set<std::string_view> seen;
    for (const Sprite* s : sprites)
        if (!spriteTextures_.contains(s->file.native()) && seen.insert(s->file.native()).second)
            missing.push_back(s);
    if (missing.size() < 2) return;  // one is made as quickly when it is drawn
    // The largest first, so the long decodes start at once and the small ones fill in beside them.
    std::sort(missing.begin(), missing.end(),
              [](const Sprite* a, const Sprite* b) { return a->size.x * a->size.y > b->size.x * b->size.y; });
    std::vector<SDL_Surface*> decoded(missing.size(), nullptr);
    std::atomic<std::size_t> next{0};
    auto decode = [&] {
        for (std::size_t i; (i = next++) < missing.size();)
            decoded[i] = decodeForTexture(missing[i]->file.c_str());
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>({cores, kMaxDecoders, missing.size()}) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(decode);
        } catch (const std::system_error&) {
            break;  // fewer threads, same pictures
        }
    }
    decode();
    for (std::thread& t : threads) t.join();
    // Textures are made here, on the renderer's thread; a picture that failed is read again when
    // drawn, which reports why.
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (decoded[i]) keepSpriteTexture(*missing[i], decoded[i]);
}

TextureInfo SdlRenderDevice::textTexture(std::string_view text, const TextStyle& style, float pixelSize,
                                         const Font* font) {
    if (text.empty()) return {};
    const std::string key = FontCache::key(text, style, pixelSize, font);
    if (auto it = textTextures_.find(key); it != textTextures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.info;
    }
    TextureInfo info;
    if (SDL_Surface* s = fonts_.render(text, style, pixelSize, font)) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s))
            info = {addTexture(t), {float(s->w), float(s->h)}};
        SDL_FreeSurface(s);
    }
    textTextures_[key] = {info, frame_};
    return info;
}

float SdlRenderDevice::textWidth(std::string_view text, const TextStyle& style, float pixelSize,
                                 const Font* font) {
    return fonts_.textWidth(text, style, pixelSize, font);
}

float SdlRenderDevice::lineHeight(const TextStyle& style, float pixelSize, const Font* font) {
    return fonts_.lineHeight(style, pixelSize, font);
}

void SdlRenderDevice::beginFrame(Color clear) {
    ++frame_;
    const SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawTriangles(std::uint32_t texture, std::span<const DrawVertex> vertices,
                                    std::span<const int> indices) {
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        scratch_[i] = {{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = texture < textures_.size() ? textures_[texture] : nullptr;
    if (!t && fillOpaqueRects(indices)) return;
    // A picture with no alpha under plain white vertices blends to itself: drawn as a copy, the
    // same pixels come out without the per-pixel blend (the room's backdrop is a screenful).
    Uint32 format = 0;
    const bool copy = t && SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 &&
                      !SDL_ISPIXELFORMAT_ALPHA(format) &&
                      std::all_of(scratch_.begin(), scratch_.end(), [](const SDL_Vertex& v) {
                          return v.color.r == 255 && v.color.g == 255 && v.color.b == 255 && v.color.a == 255;
                      });
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, t, scratch_.data(), int(scratch_.size()), indices.data(),
                       int(indices.size()));
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// SDL's software renderer fills triangles pixel by pixel with blending, even opaque ones; the room's
// wall and floor reach far past the screen and cost as much as the rest of a frame. Upright opaque
// rectangles are plain fills, for the same pixels.
bool SdlRenderDevice::fillOpaqueRects(std::span<const int> indices) {
    // The renderer's quads: four corners (top left, top right, bottom right, bottom left), six indices.
    if (indices.empty() || indices.size() % 6 != 0) return false;
    for (std::size_t q = 0; q < indices.size(); q += 6) {
        const int b = indices[q];
        const int want[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (!std::equal(want, want + 6, indices.begin() + std::ptrdiff_t(q)) || b + 3 >= int(scratch_.size()))
            return false;
        const SDL_Vertex* v = &scratch_[std::size_t(b)];
        auto same = [](SDL_Color x, SDL_Color y) {
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        };
        if (v[0].color.a != 255 || !same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) ||
            !same(v[0].color, v[3].color))
            return false;
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
            return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (std::size_t q = 0; q < indices.size(); q += 6) {
        const SDL_Vertex* v = &scratch_[std::size_t(indices[q])];
        const float x0 = std::min(v[0].position.x, v[1].position.x),
                    x1 = std::max(v[0].position.x, v[1].position.x);
        const float y0 = std::min(v[0].position.y, v[3].position.y),
                    y1 = std::max(v[0].position.y, v[3].position.y);
        SDL_SetRenderDrawColor(renderer_, v[0].color.r, v[0].color.g, v[0].color.b, 255);
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer_, &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderDevice::endFrame() {
    // Let go of text no longer shown (typewriter labels make a new string every few frames).
    for (auto it = textTextures_.begin(); it != textTextures_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.info.id) {
                SDL_DestroyTexture(textures_[it->second.info.id]);
                textures_[it->second.info.id] = nullptr;
            }
            it = textTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- offscreen ----

OffscreenTarget::OffscreenTarget(Vec2 size) {
    // ARGB: SDL's software blitters have fast paths onto it; onto ABGR every blend and scale went
    // through the generic per-pixel one, two to seven times slower, for the same pictures.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) logError(std::string("cannot make an offscreen surface: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::savePng(const std::filesystem::path& file) const {
    if (!surface_) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!writePngFile(surface_, file, error)) {
        logError(error);
        return false;
    }
    return true;
}

SDL_Surface* readRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0) return s;
    if (s) SDL_FreeSurface(s);
    return nullptr;
}

bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok =
        s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0;
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        ok = writePngFile(s, file, error);
        if (!ok) logError(error);
    } else {
        logError("cannot read the window for " + file.string() + ": " + SDL_GetError());
    }
    if (s) SDL_FreeSurface(s);
    return ok;
}

// ---- libraries ----

namespace {
// A window's frame allocates and frees buffers of a whole screen (the driver's copies of the frame,
// text surfaces). glibc would hand those to the kernel and take them back every frame, paying a
// page fault per page; keep them in the heap instead.
void keepFrameBuffersInTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
// Headless, nothing that large comes and goes each frame, but a new draw list's pictures are
// decoded on other threads: under glibc's sliding threshold they land in those threads' heaps and
// stay there (17 MB more over a soak). A fixed threshold hands each back when it is freed.
void handLargeBuffersBack() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}
}  // namespace

SdlLibraries::SdlLibraries(bool video) {
    if (video)
        keepFrameBuffersInTheHeap();
    else
        handLargeBuffersBack();
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) {
        logError(std::string("SDL: ") + SDL_GetError());
        return;
    }
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) logError(std::string("SDL_image: ") + IMG_GetError());
    if (TTF_Init() != 0) logError(std::string("SDL_ttf: ") + TTF_GetError());
    ok_ = true;
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace backend_sdl
