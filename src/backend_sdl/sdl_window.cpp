/*
 * Opens a window with either an OpenGL context or an SDL renderer, and turns SDL's event queue
 * into engine input. The constructor tries OpenGL first unless told otherwise, and present() and
 * pixelSize() pick their path by whether context_ is set. pump() drains the queue; down_,
 * position_ and finger_ outlive the call, so a held press carries over to the next one. Pointer
 * positions pass through toScreen(), which scales them to drawable pixels and turns y upwards.
 */
#include "backend_sdl/sdl_window.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/util/log.h"

namespace backend_sdl {

using namespace platform;

namespace {
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// An OpenGL ES 2.0 context, else a desktop OpenGL 2.1 one (the same calls), on a new window.
SDL_Window* openGlWindow(const char* title, Vec2 size, bool vsync, SDL_GLContext& context, std::string& why) {
    // No depth or stencil: the renderer works out what is hidden itself.
    const int profiles[][3] = {{SDL_GL_CONTEXT_PROFILE_ES, 2, 0}, {0, 2, 1}};
    for (const auto& [profile, major, minor] : profiles) {
        // SDL keeps these attributes globally, so each attempt starts from the defaults and takes
        // nothing over from the one before.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // The attributes are read when the window is made, so they are set before it and each
        // profile needs a window of its own.
        SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                                              int(size.y), kWindowFlags | SDL_WINDOW_OPENGL);
        if (!window) {
            why = SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) {
            // The swap interval belongs to the current context, and SDL_GL_CreateContext has just
            // made this one current.
            SDL_GL_SetSwapInterval(vsync ? 1 : 0);
            return window;
        }
        // Copied before the window goes, since a later SDL call may replace the message.
        why = SDL_GetError();
        SDL_DestroyWindow(window);
    }
    // SDL's renderer may use OpenGL itself, so the failed attempt's attributes must not reach it.
    SDL_GL_ResetAttributes();
    return nullptr;
}
}  // namespace

SdlWindow::SdlWindow(const char* title, Vec2 size, Drawing prefer, bool vsync) {
    const char* asked = std::getenv("DRESSUP_RENDERER");
    // Only the exact value "sdl" counts; with any other the caller's choice stands.
    if (asked && std::string_view(asked) == "sdl") prefer = Drawing::SdlRenderer;
    if (prefer == Drawing::OpenGL) {
        std::string why;
        window_ = openGlWindow(title, size, vsync, context_, why);
        if (window_) return;
        logWarning("no OpenGL context (" + why + "); drawing through SDL's renderer");
    }
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                               int(size.y), kWindowFlags);
    if (!window_) {
        logError(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    // If this fails window_ stays set but ok() is false, and the destructor still closes the
    // window.
    renderer_ = SDL_CreateRenderer(window_, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) logError(std::string("cannot draw in the window: ") + SDL_GetError());
}

// The renderer or context goes before the window it was made on. The null checks cover a
// constructor that stopped halfway.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::present() {
    if (context_)
        SDL_GL_SwapWindow(window_);
    else
        SDL_RenderPresent(renderer_);
}

// Drawable pixels, which on a high-density display outnumber the window's own units; zero by zero
// when there is neither context nor renderer.
Vec2 SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    if (context_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

// With a 400 x 800 window over 800 x 1600 pixels both scales are 2, so (100, 200) becomes (200,
// 1600 - 400) = (200, 1200).
Vec2 SdlWindow::toScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 px = pixelSize();
    const float sx = px.x / float(ww), sy = px.y / float(wh);
    return {x * sx, px.y - y * sy};
}

SdlWindow::Events SdlWindow::pump(Engine& engine) {
    Events out;
    // Presses and releases each get a frame of their own, so a quick click is never lost.
    std::vector<PointerSample> changes;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events up from touches; they are skipped here because the
                // finger events below already report them.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                down_ = e.type == SDL_MOUSEBUTTONDOWN;
                position_ = toScreen(float(e.button.x), float(e.button.y));
                changes.push_back({down_, position_});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    position_ = toScreen(float(e.motion.x), float(e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // finger_ is -1 while no finger is held; once one is down, events of the others
                // are dropped until it lifts.
                const bool first = finger_ == -1 || finger_ == e.tfinger.fingerId;
                if (!first) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger positions run from 0 to 1 across the window, so 0.25 of a 400 wide window
                // is 100 before toScreen() scales it.
                position_ = toScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                if (e.type == SDL_FINGERMOTION) break;
                down_ = e.type == SDL_FINGERDOWN;
                finger_ = down_ ? e.tfinger.fingerId : -1;
                changes.push_back({down_, position_});
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    engine.input().queueBack();
                if (e.key.keysym.sym == SDLK_F3) out.toggleOverlay = true;
                // Text input events do not carry backspace or enter, so both are queued as control
                // characters.
                if (e.key.keysym.sym == SDLK_BACKSPACE) engine.input().queueTyped("\b");
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) engine.input().queueTyped("\n");
                break;
            case SDL_TEXTINPUT:
                engine.input().queueTyped(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Measured again in pixels, as the event itself gives the size in window
                        // units.
                        engine.setScreenSize(pixelSize());
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    // Keys, pauses and resizes have been handled by now; only the pointer samples are held back.
    if (!pointerFromDevice) return out;
    // A frame without a press or release still sends one sample with the current state, so a drag
    // keeps moving.
    if (changes.empty()) changes.push_back({down_, position_});
    // While held, the latest position rides on the last change.
    changes.back().position = position_;
    for (const PointerSample& s : changes) engine.input().queue(s);
    return out;
}

}  // namespace backend_sdl
