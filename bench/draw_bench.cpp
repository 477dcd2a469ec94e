// 300 sprites of 128 x 128 from 8 textures on a 1080 x 1920 offscreen surface: through the engine's
// renderer, and through a bare loop of SDL calls, so the engine's overhead shows as a ratio.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "backend_sdl/sdl_render_device.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/widgets.h"

using namespace platform;

namespace {

constexpr int kSprites = 300, kTextures = 8, kSize = 128;
constexpr Vec2 kScreen{1080, 1920};

struct SpriteFiles {
    std::filesystem::path dir;
    std::vector<std::shared_ptr<Sprite>> sprites;
    SpriteFiles() {
        dir = std::filesystem::temp_directory_path() / ("dressup-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (int t = 0; t < kTextures; ++t) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(40 * t), Uint8(255 - 30 * t), 160, 220));
            const auto file = dir / ("s" + std::to_string(t) + ".png");
            IMG_SavePNG(s, file.c_str());
            SDL_FreeSurface(s);
            ContentErrors errors;
            sprites.push_back(Sprite::load(file, "s" + std::to_string(t), errors));
        }
    }
    ~SpriteFiles() { std::filesystem::remove_all(dir); }
};

// Where sprite i goes: a grid over the screen, grouped by texture as content usually is.
Vec2 place(int i) {
    return {float(40 + (i * 67) % 1000), float(60 + (i * 131) % 1800)};
}

// Both pipelines over the same sprites and surface size.
struct DrawScene {
    backend_sdl::SdlLibraries sdl{false};
    SpriteFiles files;
    Engine engine{EngineConfig{kScreen}};
    backend_sdl::OffscreenTarget engineTarget{kScreen}, bareTarget{kScreen};
    std::unique_ptr<backend_sdl::SdlRenderDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::vector<SDL_Texture*> textures;

    DrawScene() {
        Object& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
        for (int i = 0; i < kSprites; ++i) {
            Object& o = engine.createObject("Sprite", &canvas);
            o.setAnchors({0, 0}, {0, 0});
            o.setSizeDelta({kSize, kSize});
            o.setAnchoredPosition(place(i));
            o.addComponent<Image>().sprite = files.sprites[std::size_t(i * kTextures / kSprites)];
        }
        engine.step(1.0f / 60);
        device = std::make_unique<backend_sdl::SdlRenderDevice>(
            engineTarget.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        renderer = std::make_unique<Renderer>(engine, *device, nullptr);
        renderer->render({1, 1, 1, 1});  // textures made
        for (auto& sprite : files.sprites) {
            SDL_Surface* surface = IMG_Load(sprite->file.c_str());
            textures.push_back(SDL_CreateTextureFromSurface(bareTarget.renderer(), surface));
            SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
    }
    ~DrawScene() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }

    double engineFrame() {
        auto t0 = std::chrono::steady_clock::now();
        renderer->render({1, 1, 1, 1});
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double bareFrame() {
        SDL_Renderer* r = bareTarget.renderer();
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = place(i);
            // The same spot as the engine's: anchored at the lower left, y flipped.
            SDL_FRect dst{p.x - kSize / 2.f, kScreen.y - p.y - kSize / 2.f, float(kSize), float(kSize)};
            SDL_RenderCopyF(r, textures[std::size_t(i * kTextures / kSprites)], nullptr, &dst);
        }
        SDL_RenderFlush(r);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_DrawSprites(benchmark::State& state) {
    DrawScene scene;
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) seconds += scene.engineFrame(), ++frames;
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
    state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
}
BENCHMARK(BM_DrawSprites)->Unit(benchmark::kMicrosecond);

// Times the bare loop; the ratio comes from engine and bare frames taken in turns, so a busy
// machine slows both alike.
void BM_DrawSpritesBareSDL(benchmark::State& state) {
    DrawScene scene;
    double bare = 0, pairedEngine = 0, pairedBare = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const double b = scene.bareFrame();
        bare += b;
        ++frames;
        state.PauseTiming();
        pairedBare += b;
        pairedEngine += scene.engineFrame();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = bare * 1e6 / double(frames);
    state.counters["engine_ratio"] = pairedEngine / pairedBare;
}
BENCHMARK(BM_DrawSpritesBareSDL)->Unit(benchmark::kMicrosecond);

}  // namespace
