#include "ui/ui_components.h"

#include "platform/component_registry.h"
#include "ui/dialog_manager.h"
#include "ui/ui_button.h"

namespace ui {

void registerUiComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<UIButton>("UIButton")
            .field("scaleRate", &UIButton::scaleRate)
            .field("isFxz", &UIButton::isFxz)
            .field("ClickEvent", &UIButton::ClickEvent);
        r.add<DialogManager>("DialogManager").field("dialogParent", &DialogManager::dialogParent);

        // Every dialog, whatever its type, can be opened and closed from a button.
        SceneActions::add<Dialog<>>("Open", &Dialog<>::Open);
        SceneActions::add<Dialog<>>("Close", &Dialog<>::Close);
        SceneActions::add<Dialog<>>("OnBackPressed", &Dialog<>::OnBackPressed);
        SceneActions::add<DialogManager>("ClearDialogs", &DialogManager::ClearDialogs);
        return true;
    }();
    (void)once;
}

}  // namespace ui
