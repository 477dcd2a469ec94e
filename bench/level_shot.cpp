// Draws a level of the shipped content offscreen through our GL renderer, after a fixed number of
// fixed steps, and writes the frame as PNG: the same picture every run, so two builds' pictures can
// be compared pixel by pixel (scripts/png_diff.py). Needs an X display with GL, as under xvfb-run.
//
//   dressup_level_shot LEVEL FRAMES OUT.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/text_fit_check.h"
#include "app/play_session.h"
#include "backend_sdl/gl_render_device.h"
#include "backend_sdl/sdl_render_device.h"
#include "backend_sdl/sdl_window.h"
#include "core/module.h"
#include "platform/render/renderer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dressup_level_shot LEVEL FRAMES OUT.png\n");
        return 2;
    }
    const int level = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    const platform::Vec2 screen{1080, 1920};
    std::string pattern = (std::filesystem::temp_directory_path() / "dressup-shot-XXXXXX").string();
    const std::filesystem::path save = mkdtemp(pattern.data());
    int status = 1;
    {
        backend_sdl::SdlLibraries sdl(true);
        backend_sdl::SdlWindow window("level shot", {108, 192});
        if (!window.glContext()) {
            std::fprintf(stderr, "dressup_level_shot: no GL context on this display\n");
        } else {
            backend_sdl::GlRenderDevice gl(window.window(), app::kShippedFont, screen);
            app::PlaySession game{DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR, save / "settings.json", screen};
            platform::Renderer renderer(game.engine, gl, &game.resources);
            core::Module::currentLevel(level);
            game.scenes.loadScene("MainGame");
            for (int f = 0; f < frames; ++f) {
                game.run.runFrames(1);
                renderer.render({0.99f, 0.95f, 0.96f, 1});  // the game's clear colour
            }
            status = gl.ok() && gl.savePng(argv[3]) ? 0 : 1;
            std::printf("dressup_level_shot: level %d after %d frames, %d draw calls, in %s\n", level, frames,
                        gl.drawCalls(), argv[3]);
        }
    }
    std::filesystem::remove_all(save);
    return status;
}
