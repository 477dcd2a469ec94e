#include "makeup/makeup_components.h"

#include "makeup/hand_ctrl.h"
#include "platform/component_registry.h"

namespace makeup {

void registerMakeupComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<HandCtrl>("HandCtrl")
            .field("baseTranform", &HandCtrl::baseTranform)
            .field("contentBase", &HandCtrl::contentBase)
            .field("pointSub", &HandCtrl::pointSub)
            .field("spineHander", &HandCtrl::spineHander)
            .field("contentPen", &HandCtrl::contentPen)
            .field("mainCamera", &HandCtrl::mainCamera)
            .field("handboundary", &HandCtrl::handboundary);
        return true;
    }();
    (void)once;
}

}  // namespace makeup
