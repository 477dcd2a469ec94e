// The play scene on the shipped content: a dressing frame with the hand carrying an item over the
// heroine, a make-up frame with the hand putting mascara on her, and the load of a level
// (destroying the last one, releasing what nothing uses, cloning the next one and starting it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/play_session.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "platform/services/analytics.h"
#include "platform/scene/input.h"
#include "platform/util/log.h"
#include "platform/scene/physics.h"
#include "platform/scene/widgets.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

struct SaveFolder {
    std::filesystem::path path;
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
};

// The play scene with a level's book open (the first level unless told).
struct OpenLevel {
    SaveFolder save;
    RecordingAnalytics analytics;  // off the log
    struct Use {
        explicit Use(Analytics& a) { Analytics::setCurrent(&a); }
        ~Use() { Analytics::setCurrent(nullptr); }
    } use{analytics};
    app::PlaySession game{DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save.path / "settings.json"};
    explicit OpenLevel(int levelNumber = 1) {
        core::Module::currentLevel(levelNumber);
        game.scenes.loadScene("MainGame");
        game.run.runUntil(
            [] {
                auto* level = flow::GameController::Instance
                                  ? flow::GameController::Instance->currentLevel.get()
                                  : nullptr;
                return level && level->bookIsOpen();
            },
            600);
        game.run.runSeconds(0.3);
    }
    flow::LevelController& level() { return *flow::GameController::Instance->currentLevel; }
};

void BM_DressingFrame(benchmark::State& state) {
    OpenLevel play;
    Engine& engine = play.game.engine;
    makeup::HandCtrl& hand = *makeup::HandCtrl::Instance;
    // The first shirt of the open page; its slot on the heroine is switched off, so the hand keeps
    // carrying it over her while it touches every other slot.
    dressing::ClothSlot* shirt = nullptr;
    std::vector<dressing::ClothSlot*> items;
    play.level().pages[0]->getComponentsInChildren(items);
    for (auto* item : items)
        if (item->clothData.clothType == core::CharacterCloth::Shirt) shirt = item;
    dressing::CharacterController& heroine = *play.level().characterController;
    Vec2 over{};
    for (const auto& slot : heroine.slotCloths)
        if (slot->typeCloth == core::CharacterCloth::Shirt) {
            slot->object().getComponent<Collider>()->setEnabled(false);
            over = localToScreen(slot->object());
        }
    if (!shirt) {
        state.SkipWithError("no shirt on the first page");
        return;
    }
    const Vec2 start = localToScreen(shirt->object());
    engine.input().press(start);
    for (int i = 1; i <= 4; ++i) engine.input().moveTo(start + Vec2{0, 10.0f * float(i)});
    play.game.run.runUntil([&] { return hand.objChild && !hand.isBlock; }, 120);
    for (int i = 1; i <= 20; ++i) {
        engine.input().moveTo(lerp(start, over, float(i) / 20));
        engine.step(kFrame);
    }
    if (!hand.objChild) {
        state.SkipWithError("the hand did not pick the shirt up");
        return;
    }

    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The finger circles over her, so the hand follows, the zoom works and contacts are tested.
        const float a = float(frames % 120) / 120 * 6.2831853f;
        engine.input().moveTo(over + Vec2{60 * std::cos(a), 60 * std::sin(a)});
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    if (!hand.objChild) state.SkipWithError("the hand let go during the run");
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
}
BENCHMARK(BM_DressingFrame)->Unit(benchmark::kMicrosecond);

void BM_MakeupFrame(benchmark::State& state) {
    OpenLevel play(3);  // dressing, then make-up
    Engine& engine = play.game.engine;
    Headless& run = play.game.run;
    play.level().NextMakeUp();
    run.runSeconds(2.5);
    makeup::MakeupCtrl* step = makeup::MakeupCtrl::running();
    if (!step) {
        state.SkipWithError("the make-up step did not open");
        return;
    }
    // The face is clean and the kit open on its mascara page, as after the cream.
    step->Action_CleanDirty();
    step->m_Character->Action_Reset();
    run.runSeconds(2);
    std::vector<makeup::ColorMakeup*> swatches;
    step->m_UIMakeup->object().getComponentsInChildren(swatches);
    if (swatches.empty()) {
        state.SkipWithError("no mascara swatch on the open page");
        return;
    }
    makeup::HandCtrl& hand = *makeup::HandCtrl::Instance;
    const Vec2 face = localToScreen(*step->m_Character->contentFace);

    // Round after round: a swatch sends the pen to the hand, the finger takes it to her face, the
    // pen goes on; every frame of it is timed.
    double seconds = 0;
    std::int64_t frames = 0, applied = 0;
    int round = 0, leading = -1;
    Vec2 from{};
    for (auto _ : state) {
        const bool idle = !hand.isDraging() && !hand.isBlock;
        if (idle && leading < 0) {
            swatches[std::size_t(round++) % swatches.size()]->Action_btnClick();
        } else if (hand.objChild && !hand.isBlock && leading < 0) {
            from = localToScreen(hand.object());
            engine.input().press(from);
            leading = 0;
        } else if (leading >= 0 && !hand.isBlock) {
            engine.input().moveTo(lerp(from, face, std::min(1.0f, float(++leading) / 20)));
        } else if (leading >= 0 && hand.isBlock) {
            engine.input().release();
            leading = -1;
            ++applied;
        }
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
    state.counters["pens_applied"] = double(applied);
}
BENCHMARK(BM_MakeupFrame)->Unit(benchmark::kMicrosecond);

// The level of the argument loaded over another one, again and again: level 2, the one with a
// second level inside its template (11, as 5) and the one with the most pages (12).
void BM_LoadLevel(benchmark::State& state) {
    OpenLevel play;
    flow::GameController& controller = *flow::GameController::Instance;
    const int level = int(state.range(0)), other = level == 1 ? 2 : 1;
    double seconds = 0, startSeconds = 0;
    std::int64_t loads = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        controller.LoadLevel(level);
        play.game.engine.step(kFrame);  // the frame that sweeps the last level away
        const auto t1 = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        ++loads;
        // Then the rest of the level's start, until its book is open: the frames that clone the
        // book and its pages (every frame's own work included).
        state.PauseTiming();
        for (int f = 0; f < 60; ++f) {
            const auto f0 = std::chrono::steady_clock::now();
            play.game.engine.step(kFrame);
            startSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
        }
        // Another level over it, so the next load is a load again.
        controller.LoadLevel(other);
        for (int f = 0; f < 60; ++f) play.game.engine.step(kFrame);
        state.ResumeTiming();
    }
    state.counters["us_per_load"] = seconds * 1e6 / double(loads);
    state.counters["us_level_start"] = (seconds + startSeconds) * 1e6 / double(loads);
}
BENCHMARK(BM_LoadLevel)->Arg(2)->Arg(11)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
