// What saving costs the frames that save: a drag flips isAction several times a frame (written once
// at the frame's end), and a purchase writes the unlock and the coins together (one durable write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/module.h"
#include "platform/scene/engine.h"
#include "platform/save/settings_store.h"

using namespace platform;

namespace {

struct ScratchStore {
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        store = std::make_unique<SettingsStore>(folder / "settings.json");
        core::Module::Bind(store.get(), nullptr);
    }
    ~ScratchStore() {
        core::Module::Bind(nullptr, nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

// The hand picking, carrying and dropping within one frame, as a quick drag does.
class Flipper : public ComponentOf<Flipper> {
public:
    void OnTick() override {
        for (int i = 0; i < 4; ++i) core::Module::isAction(i % 2 == 0);
    }
};

void BM_FrameFlippingIsAction(benchmark::State& state) {
    ScratchStore scratch;
    Engine engine;
    engine.createObject("Hand").addComponent<Flipper>();
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
    state.counters["flips_per_frame"] = 4;
}
BENCHMARK(BM_FrameFlippingIsAction)->Unit(benchmark::kMicrosecond);

void BM_Purchase(benchmark::State& state) {
    ScratchStore scratch;
    int coins = 1'000'000;
    double seconds = 0;
    std::int64_t purchases = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        core::Module::Together([&] {
            scratch.store->setString("ClothUnlockData", std::to_string(purchases));
            core::Module::cr_Coin(--coins);
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++purchases;
    }
    state.counters["us_per_purchase"] = seconds * 1e6 / double(purchases);
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMicrosecond);

}  // namespace
