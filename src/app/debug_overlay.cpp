/*
 * Draws a small panel of running figures above the game. The constructor builds it hidden, and
 * update, fed once a frame, sums the timings and rewrites the text about twice a second. The sums
 * keep running while the panel is hidden, so showing it needs no restart.
 */
#include "app/debug_overlay.h"

#include <cstdio>

#include "platform/scene/tween.h"

namespace app {

using namespace platform;

DebugOverlay::DebugOverlay(Engine& engine) : engine_(engine) {
    Object& root = engine.createObject("Debug Overlay");
    engine.keepAcrossScenes(root);
    root.setActive(false);
    auto& canvas = root.addComponent<Canvas>();
    canvas.mode = Canvas::Mode::Overlay;
    root.addComponent<SortLayer>().order = 1 << 20;
    Object& panel = engine.createObject("Panel", &root);
    panel.setAnchors({0, 1}, {0, 1});
    panel.setPivot({0, 1});
    // Under the display's top bar (the settings button, the coins), and never in the way of a tap.
    panel.setSizeDelta({560, 150});
    // Anchor and pivot are both the top left corner, so this puts the panel's own corner 16 in and
    // 280 down.
    panel.setAnchoredPosition({16, -280});
    auto& backing = panel.addComponent<Image>();
    backing.color = {0, 0, 0, 0.6f};
    backing.receivesTouches = false;
    Object& text = engine.createObject("Stats", &panel);
    text.setAnchors({0, 0}, {1, 1});
    // Stretched over the panel less a margin: 536 by 134 inside 560 by 150.
    text.setSizeDelta({-24, -16});
    auto& label = text.addComponent<Text>();
    label.fontSize = 30;
    label.align = TextAlign::Left;
    label.richText = false;
    root_ = &root;
    label_ = &label;
}

void DebugOverlay::setVisible(bool visible) {
    if (root_) root_->setActive(visible);
}

bool DebugOverlay::visible() const {
    return root_ && root_->activeSelf();
}

void DebugOverlay::update(double frameSeconds, double workSeconds) {
    frames_ += 1;
    time_ += frameSeconds;
    work_ += workSeconds;
    if (!label_ || time_ < 0.5) return;  // twice a second is readable
    char line[256];
    // The rate comes from whole frame times, the milliseconds from work alone: 30 frames over 0.5
    // s with 0.15 s of work read 60 fps and 5.00 ms. The check above keeps both divisors above
    // zero.
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms/frame\n%zu objects  %d tweens", frames_ / time_,
                  1000 * work_ / frames_, engine_.objectCount(), engine_.tweens().activeCount());
    label_->text = line;
    // Starting again from zero makes each figure an average of its own half second, not of the
    // whole run.
    frames_ = time_ = work_ = 0;
}

}  // namespace app
