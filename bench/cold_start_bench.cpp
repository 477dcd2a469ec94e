// Cold start: from starting the game's process to its first presented frame, headless, on the play
// scene with a fresh save (the first frame draws the room, her layers and the display). The game
// reports when it presented that frame; the clock here also counts the process's own start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Milliseconds from spawning the game until it says its first frame is presented; < 0 on failure.
double oneColdStart(const Folder& folder) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string shot = (folder.path / "first.png").string();
    const std::string data = "XDG_DATA_HOME=" + (folder.path / "save").string();
    std::vector<std::string> args = {DRESSUP_GAME, "--headless", "--scene", "MainGame", "--frames", "1",
                                     "--screenshot", shot};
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
    double ms = -1;
    if (spawned == 0) {
        std::FILE* lines = fdopen(out[0], "r");
        char line[512];
        while (lines && std::fgets(line, sizeof line, lines)) {
            if (ms < 0 && std::string(line).find("first frame presented") != std::string::npos)
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        }
        if (lines) std::fclose(lines);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ms = -1;
    } else {
        close(out[0]);
    }
    std::filesystem::remove_all(folder.path / "save");
    return ms;
}

void BM_ColdStart(benchmark::State& state) {
    Folder folder;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ms = oneColdStart(folder);
        if (ms < 0) {
            state.SkipWithError("the game did not start and present a frame");
            return;
        }
        total += ms;
        ++runs;
    }
    state.counters["ms_to_first_frame"] = runs ? total / runs : 0;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
