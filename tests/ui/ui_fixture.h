// Interface tests: a 1080 x 1920 screen looking at a world canvas of the same size, so screen
// pixels are world units, with the interface layer's components registered.
#pragma once

#include <string>

#include "platform/scene/camera.h"
#include "platform/scene/widgets.h"
#include "support/content_fixture.h"
#include "ui/ui_components.h"

namespace testing_support {

class UiTest : public ContentTest {
protected:
    UiTest() {
        ui::registerUiComponents();
        platform::Object& cam = engine.createObject("Main Camera");
        cam.setPosition({540, 960, -10});
        camera = &cam.addComponent<platform::Camera>();
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        canvas->setSizeDelta({1080, 1920});
        canvas->setPosition({540, 960, 0});
    }
    // A touchable rectangle on the canvas, centred on `center`.
    platform::Object& panel(const std::string& name, platform::Vec2 center, platform::Vec2 size = {200, 100},
                            platform::Object* parent = nullptr) {
        platform::Object& o = engine.createObject(name, parent ? parent : canvas);
        o.setSizeDelta(size);
        o.setPosition({center.x, center.y, 0});
        o.addComponent<platform::Image>();
        return o;
    }
    platform::Camera* camera = nullptr;
    platform::Object* canvas = nullptr;
};

}  // namespace testing_support
