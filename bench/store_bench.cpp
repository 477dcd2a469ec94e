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

namespace {

// A save of many keys (a player's long history, or a file grown by hand): opening it and writing
// one change back must cost in proportion to its size. ns_per_key stays flat from 10,000 keys to
// 150,000 when it does; it grew with the count while objects were parsed in quadratic time.
void BM_OpenAndWriteLargeSave(benchmark::State& state) {
    const std::int64_t keys = state.range(0);
    std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path file = folder / "settings.json";
    {
        std::string text = "{\n";
        for (std::int64_t i = 0; i < keys; ++i)
            text += "  \"key_" + std::to_string(i * 7919 % keys) + "\": " + std::to_string(i) + (i + 1 < keys ? ",\n" : "\n");
        text += "}\n";
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    double seconds = 0;
    std::int64_t opened = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SettingsStore store(file);
        store.setInt("cr_Coin", int(opened));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++opened;
    }
    state.counters["keys"] = double(keys);
    state.counters["ms_open_and_write"] = seconds * 1e3 / double(opened);
    state.counters["ns_per_key"] = seconds * 1e9 / double(opened) / double(keys);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenAndWriteLargeSave)->Arg(10000)->Arg(50000)->Arg(150000)->Unit(benchmark::kMillisecond);

}  // namespace
