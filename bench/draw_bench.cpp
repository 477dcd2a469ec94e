// 300 sprites of 128 x 128 from 8 textures on a 1080 x 1920 offscreen surface: through the engine's
// renderer, and through a bare loop of SDL calls, so the engine's overhead shows as a ratio. Then
// the same count of sprites (discs with clear corners) in a 1080 x 1920 window, through our GL
// renderer and through SDL's, presented each frame without waiting for the display (they need an
// X display, as under xvfb-run).
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "alloc_counter.h"
#include "bench_skip.h"
#include "backend_sdl/gl_render_device.h"
#include "backend_sdl/sdl_render_device.h"
#include "backend_sdl/sdl_window.h"
#include "platform/scene/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

// The index i * kTextures / kSprites used below splits the sprites into runs of 37 or 38 that
// share a texture: sprites 0 to 37 give 0, sprite 38 gives 304 / 300 = 1, and sprite 299 gives 7.
constexpr int kSprites = 300, kTextures = 8, kSize = 128;
constexpr Vec2 kScreen{1080, 1920};

// Writes one PNG per texture into a folder named by process id, then loads each as a Sprite. The
// folder lasts as long as this object, because DrawScene opens the same files again for its bare
// textures.
struct SpriteFiles {
    std::filesystem::path dir;
    std::vector<std::shared_ptr<Sprite>> sprites;
    SpriteFiles() {
        dir = std::filesystem::temp_directory_path() / ("dressup-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (int t = 0; t < kTextures; ++t) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
            // An alpha of 220 leaves each sprite slightly see-through, so overlaps have to be
            // blended. Red wraps at the last texture, 40 * 7 = 280 becoming 24, which still
            // differs from the other seven.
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
    // Gives the sprite's centre, measured from the lower left, with x in 40 to 1039 and y in 60 to
    // 1859. Sprite 15 lands at 40 + 1005 % 1000 = 45 and 60 + 1965 % 1800 = 225. Sprites near a
    // side hang partly over the edge.
    return {float(40 + (i * 67) % 1000), float(60 + (i * 131) % 1800)};
}

// Both pipelines over the same sprites and surface size.
struct DrawScene {
    // Members are built in this order and destroyed in reverse, so the SDL libraries outlive the
    // targets, device and renderer declared after them.
    backend_sdl::SdlLibraries sdl{false};
    SpriteFiles files;
    Engine engine{EngineConfig{kScreen}};
    // An SDL texture belongs to the renderer that made it, so each pipeline has its own target and
    // its own set of textures.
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
        // The only step the engine takes: later frames render the same still scene, and the
        // timings hold no update work.
        engine.step(1.0f / 60);
        device = std::make_unique<backend_sdl::SdlRenderDevice>(
            engineTarget.renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        renderer = std::make_unique<Renderer>(engine, *device, nullptr);
        renderer->render({1, 1, 1, 1});  // textures made
        for (auto& sprite : files.sprites) {
            // Decodes the sprite's file a second time, for a texture that bareTarget's renderer
            // can draw.
            SDL_Surface* surface = IMG_Load(sprite->file.c_str());
            textures.push_back(SDL_CreateTextureFromSurface(bareTarget.renderer(), surface));
            SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
    }
    // This body runs before the members are destroyed, so the textures go while the renderer that
    // made them still exists. Destroying that renderer first would free them and leave these
    // pointers dangling.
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
            // Sprite 0 sits at (40, 60), so its rectangle starts at x = 40 - 64 = -24 and y = 1920
            // - 60 - 64 = 1796.
            const Vec2 p = place(i);
            // The same spot as the engine's: anchored at the lower left, y flipped.
            SDL_FRect dst{p.x - kSize / 2.f, kScreen.y - p.y - kSize / 2.f, float(kSize), float(kSize)};
            SDL_RenderCopyF(r, textures[std::size_t(i * kTextures / kSprites)], nullptr, &dst);
        }
        // SDL may queue copies to batch them. Without the flush the clock could stop before the
        // queued drawing had been submitted.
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
        // The paired engine frame stays out of the benchmark's own time, which covers bare frames
        // only.
        state.PauseTiming();
        pairedBare += b;
        pairedEngine += scene.engineFrame();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = bare * 1e6 / double(frames);
    // A ratio of the two sums, not a mean of per-frame ratios: 3 ms of engine frames against 2 ms
    // of bare ones gives 1.5.
    state.counters["engine_ratio"] = pairedEngine / pairedBare;
}
BENCHMARK(BM_DrawSpritesBareSDL)->Unit(benchmark::kMicrosecond);

// ---- in a window ----

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Eight opaque discs of different colours, clear in the corners.
struct DiscFiles {
    std::filesystem::path dir;
    std::vector<std::shared_ptr<Sprite>> sprites;
    DiscFiles() {
        dir = std::filesystem::temp_directory_path() / ("dressup-discs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (int t = 0; t < kTextures; ++t) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // Measures from the pixel's centre, so the disc is symmetric: columns 0 and
                    // 127 lie at -63.5 and +63.5. A corner pixel is about 89.8 from the middle,
                    // beyond the radius of 64, and so stays clear.
                    const float dx = float(x) + 0.5f - kSize / 2.f, dy = float(y) + 0.5f - kSize / 2.f;
                    const bool inside = std::sqrt(dx * dx + dy * dy) <= kSize / 2.f;
                    // Rows are stepped by pitch, in bytes, since SDL may pad them beyond 4 *
                    // kSize.
                    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                    // Pixels outside the disc keep its colour and differ only in alpha, so
                    // filtering across the rim mixes in no foreign colour.
                    p[0] = Uint8(40 * t), p[1] = Uint8(255 - 30 * t), p[2] = 160, p[3] = inside ? 255 : 0;
                }
            const auto file = dir / ("d" + std::to_string(t) + ".png");
            IMG_SavePNG(s, file.c_str());
            SDL_FreeSurface(s);
            ContentErrors errors;
            sprites.push_back(Sprite::load(file, "d" + std::to_string(t), errors));
        }
    }
    ~DiscFiles() { std::filesystem::remove_all(dir); }
};

struct WindowScene {
    backend_sdl::SdlLibraries sdl{true};
    DiscFiles files;
    Engine engine{EngineConfig{kScreen}};
    std::unique_ptr<backend_sdl::SdlWindow> window;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<Renderer> renderer;
    // Not owned: it points into device, and is set only when the GL device works, so that its draw
    // calls can be read.
    backend_sdl::GlRenderDevice* gl = nullptr;

    WindowScene(backend_sdl::SdlWindow::Drawing drawing, int count) {
        Object& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>().mode = Canvas::Mode::Overlay;
        for (int i = 0; i < count; ++i) {
            Object& o = engine.createObject("Disc", &canvas);
            o.setAnchors({0, 0}, {0, 0});
            o.setSizeDelta({kSize, kSize});
            o.setAnchoredPosition(place(i));
            o.addComponent<Image>().sprite = files.sprites[std::size_t(i * kTextures / count)];
        }
        engine.step(1.0f / 60);
        window = std::make_unique<backend_sdl::SdlWindow>("bench", kScreen, drawing, false);
        if (drawing == backend_sdl::SdlWindow::Drawing::OpenGL && window->glContext()) {
            auto device_ = std::make_unique<backend_sdl::GlRenderDevice>(window->window(), kFont);
            if (device_->ok()) gl = device_.get(), device = std::move(device_);
        } else if (drawing == backend_sdl::SdlWindow::Drawing::SdlRenderer && window->renderer()) {
            device = std::make_unique<backend_sdl::SdlRenderDevice>(window->renderer(), kFont);
        }
        if (!device) return;
        renderer = std::make_unique<Renderer>(engine, *device, nullptr);
        for (int i = 0; i < 3; ++i) frame();  // textures made, buffers sized
    }
    void frame() {
        renderer->render({1, 1, 1, 1});
        window->present();
    }
};

// CPU time of every thread of the process (the driver draws on threads of its own): a figure a
// busy machine disturbs less than the wall clock.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Joins whole seconds and nanoseconds: 2 s and 500,000,000 ns give 2.5.
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, the same as an unset one.
    return x && *x;
}

void drawInWindow(benchmark::State& state, backend_sdl::SdlWindow::Drawing drawing) {
    if (!haveDisplay()) {
        bench::skip(state, "no X display: run under xvfb-run (scripts/bench.sh does)");
        return;
    }
    WindowScene scene(drawing, int(state.range(0)));
    if (!scene.renderer) {
        bench::skip(state, "the window has no renderer of this kind");
        return;
    }
    double seconds = 0;
    std::int64_t frames = 0;
    const std::uint64_t allocsBefore = bench::allocationCount();
    const double cpuBefore = processSeconds();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const std::uint64_t allocs = bench::allocationCount() - allocsBefore;
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
    state.counters["cpu_us_per_frame"] = (processSeconds() - cpuBefore) * 1e6 / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["draw_calls"] = scene.gl ? scene.gl->drawCalls() : scene.renderer->stats().drawCalls;
}

// The argument is the number of sprites; /0 is the empty frame (clear and present), the floor
// the others are compared above.
void BM_DrawSpritesGL(benchmark::State& state) {
    drawInWindow(state, backend_sdl::SdlWindow::Drawing::OpenGL);
}
BENCHMARK(BM_DrawSpritesGL)->Arg(0)->Arg(kSprites)->Arg(10 * kSprites)->Unit(benchmark::kMicrosecond);

void BM_DrawSpritesSDL(benchmark::State& state) {
    drawInWindow(state, backend_sdl::SdlWindow::Drawing::SdlRenderer);
}
BENCHMARK(BM_DrawSpritesSDL)->Arg(kSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
