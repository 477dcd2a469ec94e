// dressup: the game.
#include <chrono>
#include <cstdio>

#include "app/game_runner.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Line by line even into a pipe, so whatever reads the log sees each line when it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        if (error == "help") {
            std::fputs(app::kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "dressup: %s\n%s", error.c_str(), app::kUsage);
        return 2;
    }
    return app::runGame(*options, started);
}
