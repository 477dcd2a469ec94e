// Loading and cloning a level-sized template: 300 objects with 600 component fields.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scene/engine.h"
#include "platform/util/json.h"
#include "platform/assets/resources.h"
#include "platform/content/template_asset.h"

using namespace platform;

namespace {

// Pages of cells as a cloth book has them: 12 pages x 24 cells, each cell an image with a label.
Json bookTemplate() {
    // Objects are counted as they are made, the Book root first: eleven full pages bring the count
    // to 1 + 11 * 25 = 276, so the twelfth page has room for 23 cells and the total stops at
    // exactly 300.
    Json pages = Json::array();
    int objects = 1, fields = 0;
    for (int p = 0; objects < 300; ++p) {
        Json cells = Json::array();
        ++objects;
        for (int c = 0; c < 24 && objects < 300; ++c, ++objects) {
            // Cells lie four to a row, 220 apart and centred on zero: cell 5 is column 1, row 1,
            // at (-110, -330).
            Json cell = {
                {"name", "Cell" + std::to_string(c)},
                {"rect",
                 {{"anchoredPosition", {c % 4 * 220 - 330, c / 4 * 220 - 550}}, {"sizeDelta", {200, 200}}}}};
            Json image = {{"type", "Image"}, {"color", "#ffd1e0ff"}, {"preserveAspect", true}};
            fields += 2;
            if (c % 3 == 0) {
                cell["components"] = {image, {{"type", "Text"}, {"text", "100"}, {"fontSize", 36}}};
                fields += 2;
            } else {
                cell["components"] = {image};
            }
            cells.push_back(std::move(cell));
        }
        pages.push_back(
            {{"name", "Page" + std::to_string(p)}, {"rect", Json::object()}, {"children", cells}});
    }
    // Fill up to 600 fields with camera shots that follow cells (references resolved after the build).
    Json shots = Json::array();
    for (int i = 0; fields < 600; ++i, fields += 2)
        shots.push_back({{"type", "VirtualCamera"},
                         {"orthographicSize", 700},
                         {"follow", "Page0/Cell" + std::to_string(i % 24)}});
    return {{"name", "Book"}, {"components", shots}, {"children", pages}};
}

// Owns a fresh content folder for one benchmark. It is declared before the engine and the
// resources, so it is destroyed after them and the folder outlives its readers.
struct Fixture {
    std::filesystem::path root;
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string.
        root = mkdtemp(pattern.data());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a load opens it.
        std::ofstream(root / "Book.template.json") << writeJson(bookTemplate());
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

// Only the load goes into us_per_load; the benchmark's own time per iteration also takes in the
// release.
void BM_TemplateLoad(benchmark::State& state) {
    Fixture content;
    Engine engine;
    Resources resources(engine, content.root);
    double seconds = 0;
    std::int64_t loads = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto book = resources.load<Template>("Book");
        benchmark::DoNotOptimize(book);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++loads;
        // The handle is dropped first, so that releaseUnused no longer finds this loop holding the
        // template and the next pass can load it afresh.
        book.reset();
        resources.releaseUnused();
    }
    state.counters["us_per_load"] = seconds * 1e6 / double(loads);
}
BENCHMARK(BM_TemplateLoad)->Unit(benchmark::kMicrosecond);

void BM_TemplateClone(benchmark::State& state) {
    Fixture content;
    Engine engine;
    Resources resources(engine, content.root);
    auto book = resources.load<Template>("Book");
    double seconds = 0;
    std::int64_t clones = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Copies are made from the root of the one template held for the whole run, so loading
        // stays out of the figure.
        Object& copy = engine.instantiate(*book->root());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++clones;
        // Destroying the copy and running a frame, both outside the timed span, keep copies from
        // piling up between passes.
        engine.destroy(copy);
        engine.step(1.0f / 60);
    }
    state.counters["us_per_clone"] = seconds * 1e6 / double(clones);
    state.counters["objects"] = double(engine.objectCount());
}
BENCHMARK(BM_TemplateClone)->Unit(benchmark::kMicrosecond);

}  // namespace
