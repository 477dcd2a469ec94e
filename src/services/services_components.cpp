/*
 * Binds the service components, and the fields data may fill in them, to the string names by which
 * the component registry knows them. Two methods are also bound as scene actions, apart from the
 * registry entries. All of it happens once, however often registerServicesComponents is called.
 */
#include "services/services_components.h"

#include "platform/content/component_registry.h"
#include "services/apps_flyer_tracking.h"
#include "services/bridge.h"
#include "services/firebase_manager.h"
#include "services/no_ads_controller.h"
#include "ui/action_list.h"

namespace services {

void registerServicesComponents() {
    // A function-local static is initialised on the first call only, so a repeated call adds no
    // entry twice.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<Bridge>("Bridge");
        r.add<AdsAppLovinController>("AdsAppLovinController");
        r.add<FirebaseManager>("FirebaseManager").field("listenForUpdates", &FirebaseManager::listenForUpdates);
        r.add<AppsFlyerTracking>("AppsFlyerTracking");
        r.add<NoAdsController>("NoAdsController").field("iapButton", &NoAdsController::iapButton);
        ui::SceneActions::add<NoAdsController>("OnClick", &NoAdsController::OnClick);
        // The store's own button, in the layer that knows the product it sells.
        r.add<platform::PurchaseButton>("PurchaseButton").field("productId", &platform::PurchaseButton::productId);
        ui::SceneActions::add<platform::PurchaseButton>("Purchase", &platform::PurchaseButton::Purchase);
        return true;
    }();
    (void)once;
}

}  // namespace services
