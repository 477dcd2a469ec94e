#include "services/services_components.h"

#include "platform/component_registry.h"
#include "services/bridge.h"

namespace services {

void registerServicesComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<Bridge>("Bridge");
        r.add<AdsAppLovinController>("AdsAppLovinController");
        return true;
    }();
    (void)once;
}

}  // namespace services
