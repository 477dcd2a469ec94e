#include "backend_web/web_canvas.h"

#include <emscripten.h>

#include <cstring>
#include <string>

#include "platform/scene/engine.h"
#include "platform/util/log.h"

namespace backend_web {

using namespace platform;

namespace {

// The canvas's drawing buffer follows its size on the page times the device's pixel ratio, up to
// 1440 pixels on its longer side. WebGL's cost per frame grows with the pixels filled: at a phone's
// 3x density (1236 x 2745 on a 412 x 915 screen, 3.4 million pixels) the game fell to 34 fps, and
// measured side by side on one machine the frame time went with the pixel count (1x 0.38 MP,
// 1440 px 0.93 MP, 1920 px 1.66 MP, 3x 3.4 MP: 21, 29, 47 and 79 ms under heavy load). 1440 px is
// the largest of those whose share of that 34 fps frame leaves the frame inside 1/60 s with room,
// and it keeps three quarters of the art's own 1920 px. ?renderScale=native, or a longest side in
// pixels, asks for another cap (to measure it).
EM_JS(void, fitCanvasToPage, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    const longest = Math.max(1, canvas.clientWidth, canvas.clientHeight);
    const asked = new URLSearchParams(window.location.search).get("renderScale");
    const cap = asked === "native" ? 1e9 : Number(asked) > 0 ? Number(asked) : 1440;
    const ratio = Math.min(window.devicePixelRatio || 1, Math.max(1, cap / longest));
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
    }
});

// The browser's back gesture: a history entry of our own is pushed, and going back from it is
// noted. The game then either takes it as the back key (and the entry is pushed again) or lets the
// browser go back from the page.
EM_JS(void, watchHistoryBack, (), {
    if (!window.history || !window.history.pushState) return;
    window.history.pushState({dressup: true}, "");
    window.addEventListener("popstate", function() { Module.dressupBackAsked = true; });
});

EM_JS(void, pushHistoryEntry, (), {
    if (window.history && window.history.pushState) window.history.pushState({dressup: true}, "");
});

// Where the canvas sits in the page's viewport (CSS pixels): left, top, width, height. The
// window's and the canvas's mouse events both give client coordinates, so one origin serves both.
EM_JS(void, canvasClientRect, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

EM_JS(int, takeHistoryBackAsked, (), {
    const asked = Module.dressupBackAsked ? 1 : 0;
    Module.dressupBackAsked = false;
    return asked;
});

}  // namespace

WebCanvas::WebCanvas(const char* selector) : selector_(selector) {
    fitCanvasToPage(selector_);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;  // the renderer works out what is hidden itself
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = true;  // the page's screenshot reads what was drawn
    attributes.majorVersion = 1;
    // The device draws with WebGL 1 alone; turning every extension on took a moment of the start.
    attributes.enableExtensionsByDefault = false;
    context_ = emscripten_webgl_create_context(selector_, &attributes);
    if (context_ <= 0) {
        logError("cannot make a WebGL context on " + std::string(selector_));
        return;
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_set_mousedown_callback(selector_, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_touchstart_callback(selector_, this, true, onTouch);
    emscripten_set_touchend_callback(selector_, this, true, onTouch);
    emscripten_set_touchmove_callback(selector_, this, true, onTouch);
    emscripten_set_touchcancel_callback(selector_, this, true, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    watchHistoryBack();
}

WebCanvas::~WebCanvas() {
    // The listeners hold a pointer to this object, so they go before it does.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

Vec2 WebCanvas::pixelSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(selector_, &w, &h);
    return {float(w), float(h)};
}

Vec2 WebCanvas::toScreen(double clientX, double clientY) const {
    double rect[4] = {0, 0, 1, 1};
    canvasClientRect(selector_, rect);
    const Vec2 px = pixelSize();
    const float sx = px.x / float(rect[2] > 0 ? rect[2] : 1), sy = px.y / float(rect[3] > 0 ? rect[3] : 1);
    return {float(clientX - rect[0]) * sx, px.y - float(clientY - rect[1]) * sy};
}

EM_BOOL WebCanvas::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& c = *static_cast<WebCanvas*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && !c.down_) return false;
    c.position_ = c.toScreen(e->clientX, e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    c.down_ = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    c.changes_.push_back({c.down_, c.position_});
    return true;
}

EM_BOOL WebCanvas::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& c = *static_cast<WebCanvas*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const bool first = c.touch_ == -1 || c.touch_ == int(t.identifier);
        if (!first) continue;
        c.position_ = c.toScreen(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) continue;
        c.down_ = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        c.touch_ = c.down_ ? int(t.identifier) : -1;
        c.changes_.push_back({c.down_, c.position_});
    }
    return true;  // no page scrolling or mouse events made up from the touch
}

EM_BOOL WebCanvas::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    if (std::strcmp(e->key, "Escape") != 0) return false;
    static_cast<WebCanvas*>(self)->back_ = true;
    return true;
}

EM_BOOL WebCanvas::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebCanvas*>(self)->hidden_ = e->hidden;
    return false;
}

bool WebCanvas::takeHistoryBack() {
    return takeHistoryBackAsked() != 0;
}

void WebCanvas::keepHistoryEntry() {
    pushHistoryEntry();
}

void WebCanvas::pump(Engine& engine) {
    fitCanvasToPage(selector_);
    const Vec2 size = pixelSize();
    if (size != engine.screenSize()) engine.setScreenSize(size);
    if (hidden_ != wasHidden_) {
        engine.setPaused(hidden_);
        wasHidden_ = hidden_;
    }
    if (back_) engine.input().queueBack();
    back_ = false;
    std::vector<PointerSample> changes;
    changes.swap(changes_);
    if (!pointerFromDevice) return;
    if (changes.empty()) changes.push_back({down_, position_});
    // While held, the latest position rides on the last change.
    changes.back().position = position_;
    for (const PointerSample& s : changes) engine.input().queue(s);
}

}  // namespace backend_web
