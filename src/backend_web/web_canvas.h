// The page's canvas: a WebGL context on it, its size in device pixels, the mouse and the first
// touch as the engine's pointer, Escape as its back key, the browser's back gesture noted for the
// game to take or let go, and a hidden tab as its pause.
#pragma once

#include <emscripten/html5.h>

#include <vector>

#include "platform/scene/input.h"
#include "platform/util/math.h"

namespace platform {
class Engine;
}

namespace backend_web {

class WebCanvas {
public:
    // `selector` names the canvas element ("#canvas").
    explicit WebCanvas(const char* selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    bool ok() const { return context_ > 0; }

    platform::Vec2 pixelSize() const;
    // Hands the input since the last frame to the engine, and tells it of pauses and resizes.
    void pump(platform::Engine& engine);
    // The browser's back was asked for since the last call.
    bool takeHistoryBack();
    // Stays on the page after a back that the game took: our history entry is pushed again.
    void keepHistoryEntry();
    // False while the bot drives the pointer: the mouse and touches are then ignored.
    bool pointerFromDevice = true;

private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    // The page's client coordinates (CSS pixels) to engine screen pixels (origin at the lower left).
    platform::Vec2 toScreen(double clientX, double clientY) const;

    const char* selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::vector<platform::PointerSample> changes_;
    bool down_ = false;
    platform::Vec2 position_;
    int touch_ = -1;
    bool back_ = false;
    bool hidden_ = false, wasHidden_ = false;
};

}  // namespace backend_web
