// Frames per second, milliseconds per frame, objects and tweens, over everything else (F3).
#pragma once

#include "platform/scene/engine.h"
#include "platform/scene/widgets.h"

namespace app {

class DebugOverlay {
public:
    explicit DebugOverlay(platform::Engine& engine);
    void setVisible(bool visible);
    bool visible() const;
    void toggle() { setVisible(!visible()); }
    // Called once a frame with how long the frame took (real seconds, work only).
    void update(double frameSeconds, double workSeconds);

private:
    platform::Engine& engine_;
    platform::Handle<platform::Object> root_;
    platform::Handle<platform::Text> label_;
    double shownAt_ = -1, frames_ = 0, time_ = 0, work_ = 0;
};

}  // namespace app
