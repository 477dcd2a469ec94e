// One headless frame of a busy scene: 2,000 objects, 500 running tweens, 200 waiting routines; and
// the same scene at other sizes, to show what a frame costs per object as scenes grow.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/physics.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

// Wakes every so often and nudges its object, like a blinking hint.
class Blinker : public ComponentOf<Blinker> {
public:
    double period = 0.5;
    Routine Blink() {
        for (;;) {
            co_await waitSeconds(period);
            object().setActive(object().activeSelf());
            co_await waitUntil([this] { return engine().time().frameCount % 3 == 0; });
        }
    }
    void OnStart() override { startRoutine(Blink()); }
};

// A per-frame behaviour with a little work, like a hand following the finger.
class Follower : public ComponentOf<Follower> {
public:
    void OnTick() override {
        Vec3 p = object().localPosition();
        object().setLocalPosition(moveTowards(p, {p.x + 1, p.y, p.z}, 0.5f));
    }
};

// `objects` objects, a quarter of them with a looping tween and a tenth with a waiting routine.
void buildScene(Engine& engine, int objects) {
    const int maxTweens = objects / 4, maxRoutines = objects / 10;
    Object& cam = engine.createObject("Main Camera");
    cam.setPosition({540, 960, -10});
    cam.addComponent<Camera>();
    cam.addComponent<CameraRig>();
    engine.createObject("Shot").addComponent<VirtualCamera>();
    Object& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.setSizeDelta({1080, 1920});

    int made = 4;
    int tweens = 0, routines = 0;
    // Pages of cells with icons, four levels deep, as a cloth book is.
    for (int page = 0; made < objects; ++page) {
        Object& p = engine.createObject("Page" + std::to_string(page), &canvas);
        p.setSizeDelta({1000, 1600});
        ++made;
        for (int cell = 0; cell < 24 && made < objects; ++cell) {
            Object& c = engine.createObject("Cell" + std::to_string(cell), &p);
            c.setSizeDelta({200, 200});
            c.setAnchoredPosition({float(cell % 4) * 220 - 330, float(cell / 4) * 220 - 550});
            c.addComponent<Image>();
            ++made;
            if (made < objects) {
                Object& icon = engine.createObject("Icon", &c);
                icon.setSizeDelta({160, 160});
                icon.addComponent<Image>();
                ++made;
                if (tweens < maxTweens) {
                    engine.tweens()
                        .localMoveY(icon, 20, 0.4f + 0.01f * float(tweens % 7))
                        .setLoops(-1, LoopType::Yoyo);
                    ++tweens;
                }
                if (routines < maxRoutines) {
                    icon.addComponent<Blinker>().period = 0.25 + 0.05 * (routines % 5);
                    ++routines;
                }
                if (cell % 6 == 0) icon.addComponent<Follower>();
                if (cell % 12 == 0) {
                    icon.setLayer(8);
                    icon.addComponent<BoxCollider>().size = {160, 160};
                }
            }
        }
    }
    // The hand: a body with a collider, moving over the slots.
    Object& hand = engine.createObject("Hand");
    hand.addComponent<Body>();
    hand.addComponent<CircleCollider>().radius = 60;
    hand.addComponent<Follower>();
}

// Steps `state`'s frames after a warm-up in which every routine has slept and woken.
void runFrames(benchmark::State& state, Engine& engine) {
    for (int i = 0; i < 240; ++i) engine.step(1.0f / 60);

    std::uint64_t allocsBefore = bench::allocationCount();
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.step(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    std::uint64_t allocs = bench::allocationCount() - allocsBefore;
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["objects"] = double(engine.objectCount());
    state.counters["tweens"] = double(engine.tweens().activeCount());
    state.counters["routines"] = double(engine.routines().count());
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    buildScene(engine, 2000);
    runFrames(state, engine);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameScaled(benchmark::State& state) {
    Engine engine;
    buildScene(engine, int(state.range(0)));
    runFrames(state, engine);
    state.counters["us_per_object"] = state.counters["us_per_frame"] / double(engine.objectCount());
}
BENCHMARK(BM_EngineFrameScaled)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
