// Cold start: from starting the game's process to its first presented frame, headless: on the play
// scene with a fresh save (the first frame draws the room, her layers and the display), on the boot
// scene as the game opens, and to the play scene's first frame on a returning player's start,
// after the loading bar. The game reports when it presented each scene's first frame; the clock
// here also counts the process's own start. Headless frames step a fixed 1/60 s, so the wait for
// the play scene is the larger of the time the run took and the boot frame's time plus the game's
// own clock from the boot frame to the play scene's (what a player at 60 frames a second waits).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-cold-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

struct Seen {
    double ms = -1;       // from spawning the game to the line, < 0 when it never came
    double clockMs = -1;  // the game's own clock in that line, when it tells it
};

// Runs the game with `args` and notes when each of `needles` first shows in its output; false when
// it did not run to its end.
bool runGame(const Folder& folder, std::vector<std::string> args, const std::vector<std::string>& needles,
             std::vector<Seen>& seen) {
    seen.assign(needles.size(), Seen{});
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string shot = (folder.path / "first.png").string();
    const std::string data = "XDG_DATA_HOME=" + (folder.path / "save").string();
    // The game's own start: an app-open ad would add the time the ad plays.
    args.insert(args.begin(), {DRESSUP_GAME, "--headless", "--ads", "none"});
    args.insert(args.end(), {"--screenshot", shot});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back(data);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, DRESSUP_GAME, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    bool ok = false;
    if (spawned == 0) {
        std::FILE* lines = fdopen(out[0], "r");
        char line[1024];
        while (lines && std::fgets(line, sizeof line, lines)) {
            const std::string text(line);
            for (std::size_t i = 0; i < needles.size(); ++i) {
                if (seen[i].ms >= 0 || text.find(needles[i]) == std::string::npos) continue;
                seen[i].ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                const std::size_t clock = text.find(" ms on the game's clock");
                if (clock != std::string::npos) {
                    const std::size_t from = text.rfind(' ', clock - 1);
                    seen[i].clockMs = std::atof(text.c_str() + from + 1);
                }
            }
        }
        if (lines) std::fclose(lines);
        int status = 0;
        waitpid(pid, &status, 0);
        ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        close(out[0]);
    }
    std::filesystem::remove_all(folder.path / "save");
    return ok;
}

// A returning player's save: the first level won, a heroine chosen.
void returningSave(const Folder& folder) {
    const std::filesystem::path dir = folder.path / "save" / "dressup-stories";
    std::filesystem::create_directories(dir);
    std::FILE* f = std::fopen((dir / "settings.json").c_str(), "w");
    if (!f) return;
    std::fputs("{\"isFirstOpen\": 0, \"currentLevel\": 2, \"SavedCharacterData\": "
               "\"{\\\"characterData\\\": [{\\\"skinId\\\": \\\"1\\\"}]}\"}\n", f);
    std::fclose(f);
}

void BM_ColdStart(benchmark::State& state) {
    Folder folder;
    double first = 0, boot = 0, main = 0;
    int runs = 0;
    std::vector<Seen> seen;
    for (auto _ : state) {
        const bool played = runGame(folder, {"--scene", "MainGame", "--frames", "1"}, {"first frame presented"}, seen);
        if (!played || seen[0].ms < 0) {
            state.SkipWithError("the game did not start and present a frame");
            return;
        }
        first += seen[0].ms;
        if (!runGame(folder, {"--frames", "1"}, {"first frame of 'Boot' presented"}, seen) || seen[0].ms < 0) {
            state.SkipWithError("the game did not present the boot scene");
            return;
        }
        boot += seen[0].ms;
        returningSave(folder);
        const bool returned = runGame(folder, {"--frames", "300"},
                                      {"first frame of 'Boot' presented", "first frame of 'MainGame' presented"}, seen);
        if (!returned || seen[0].ms < 0 || seen[1].ms < 0) {
            state.SkipWithError("a returning player's start did not reach the play scene");
            return;
        }
        main += std::max(seen[1].ms, seen[0].ms + seen[1].clockMs - seen[0].clockMs);
        ++runs;
    }
    state.counters["ms_to_first_frame"] = runs ? first / runs : 0;
    state.counters["ms_to_boot_frame"] = runs ? boot / runs : 0;
    state.counters["ms_to_main_game"] = runs ? main / runs : 0;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
