// A desktop window: portrait, resizable, drawn through an OpenGL ES 2 context of its own (for
// GlRenderDevice), or through SDL's renderer when no such context can be made or
// DRESSUP_RENDERER=sdl asks for it. Mouse and the first touch
// become the engine's pointer, Escape and the Android back key its back key, losing focus or
// minimising its pause.
#pragma once

#include <SDL.h>

#include "platform/util/math.h"

namespace platform {
class Engine;
}

namespace backend_sdl {

class SdlWindow {
public:
    enum class Drawing { OpenGL, SdlRenderer };
    // `vsync` off presents at once (benchmarks time the drawing, not the wait for the display).
    SdlWindow(const char* title, platform::Vec2 size, Drawing prefer = Drawing::OpenGL, bool vsync = true);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    bool ok() const { return renderer_ != nullptr || context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // One of the two is set.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_GLContext glContext() const { return context_; }
    platform::Vec2 pixelSize() const;

    struct Events {
        bool quit = false;
        bool toggleOverlay = false;  // F3
    };
    // Hands this frame's input to the engine and tells it of pauses and resizes.
    Events pump(platform::Engine& engine);
    // False while a script or the bot drives the pointer: the mouse and touches are then ignored,
    // so they cannot break into a scripted drag.
    bool pointerFromDevice = true;
    void present();

private:
    platform::Vec2 toScreen(float x, float y) const;  // window coordinates to engine screen pixels

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool down_ = false;
    platform::Vec2 position_;
    SDL_FingerID finger_ = -1;
};

}  // namespace backend_sdl
