#include "ui/scale_screen.h"

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace ui {

namespace {
// The main camera's width / height, the screen's when there is no camera.
float screenAspect(const platform::Engine& engine) {
    if (const platform::Camera* camera = engine.mainCamera()) return camera->aspect();
    const platform::Vec2 size = engine.screenSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

// Height in interface units and the anchored y that keep the panel's layout on the screen.
void placePanel(platform::Object& panel, float anchoredY) {
    panel.setAnchoredPosition({panel.anchoredPosition().x, anchoredY});
    panel.setRectSize({panel.rectSize().x, 1920});
}
}  // namespace

void ScaleScreen::OnCreate() {
    // Compared in float against float bounds, so a 510 x 1000 screen is exactly 0.51.
    const float a = screenAspect(engine());
    platform::Object& panel = object();
    if (a < 0.51f) {
        screenScale = 0.95f;
    } else if (a >= 0.66f && a <= 0.76f) {
        screenScale = 0.9f;
        placePanel(panel, -820);
    } else {
        screenScale = 1;
        if (isIntro) return;
        placePanel(panel, -920);
    }
    const platform::Vec3 s = panel.localScale();
    panel.setLocalScale({s.x * screenScale, s.y * screenScale, s.z});
}

}  // namespace ui
