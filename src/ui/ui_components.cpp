#include "ui/ui_components.h"

#include "platform/component_registry.h"
#include "ui/ui_button.h"

namespace ui {

void registerUiComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<UIButton>("UIButton")
            .field("scaleRate", &UIButton::scaleRate)
            .field("isFxz", &UIButton::isFxz)
            .field("ClickEvent", &UIButton::ClickEvent);
        return true;
    }();
    (void)once;
}

}  // namespace ui
