// dressup: the game's executable. For now it plays the engine demo headless and reports.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/engine_demo.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {

const char* kUsage =
    "usage: dressup [options]\n"
    "  --headless     run without a window (the only mode until the window back end lands)\n"
    "  --frames N     stop after N frames (default 180, three seconds at 60 frames per second)\n"
    "  --help         show this text\n";

bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < 0 || v > 1000000) return false;
    out = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 180;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--headless") {
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!parseInt(argv[++i], frames)) {
                std::cerr << "dressup: --frames takes a whole number of frames, not '" << argv[i] << "'\n";
                return 2;
            }
        } else {
            std::cerr << "dressup: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        }
    }

    platform::Engine engine;
    app::buildEngineDemo(engine);
    platform::Headless(engine).runFrames(frames);
    std::cout << "dressup: ran " << engine.time().frameCount << " frames (" << engine.time().gameTime
              << " s of game time) with " << engine.objectCount() << " objects, "
              << engine.tweens().activeCount() << " tweens and " << engine.routines().count()
              << " routines running\n";
    return 0;
}
