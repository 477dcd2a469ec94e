/*
 * Runs the offer that removes advertising for good. At start it hides its object if the stored
 * flag says ads are already removed; otherwise it gives the purchase button its product and
 * listeners. A completed purchase sets that flag, hides the banner and destroys the object after a
 * short wait.
 */
#include "services/no_ads_controller.h"

#include "core/module.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/save/settings_store.h"
#include "services/ads_controller.h"
#include "services/firebase_manager.h"

namespace services {

void NoAdsController::OnStart() {
    const platform::SettingsStore* store = core::Module::store();
    // Without a store, or with the flag never written, the offer stays visible.
    if (store && store->getInt(AdsAppLovinController::IS_ADS_REMOVED, 0) != 0) {
        object().setActive(false);
        return;
    }
    platform::PurchaseButton* button = iapButton.get();
    if (!button) return platform::logWarning("NoAdsController: no purchase button; the product cannot be bought");
    button->productId = NO_ADS_PACKID;
    // The listeners hold a handle, so a purchase that ends after this object is gone is ignored.
    const platform::Handle<NoAdsController> self(this);
    button->onPurchaseComplete.add([self](const platform::StoreProduct& p) {
        if (self) self->OnPurchaseComplete(p);
    });
    button->onPurchaseFailed.add([self](const platform::StoreProduct& p, platform::PurchaseFailure f) {
        if (self) self->OnPurchaseFailed(p, f);
    });
    button->onProductFetched.add([self](const platform::StoreProduct& p) {
        if (self) self->OnPurchaseFetched(p);
    });
}

void NoAdsController::OnClick() {
    noAdsTimestamp = engine().time().gameTime;
    FirebaseManager::LogEvent_ClickRemoveAds();
}

void NoAdsController::OnPurchaseComplete(const platform::StoreProduct& product) {
    // Another product must not switch the ads off.
    if (product.id != NO_ADS_PACKID) return;
    if (platform::SettingsStore* store = core::Module::store()) store->setInt(AdsAppLovinController::IS_ADS_REMOVED, 1);
    if (AdsAppLovinController* ads = AdsAppLovinController::Instance.get()) ads->HideBanner();
    // Started last: the flag is already set, so the purchase counts even if the object goes away
    // during the wait.
    startRoutine(IRemoveButton());
}

platform::Routine NoAdsController::IRemoveButton() {
    // The wait also lets the button finish calling its listeners before the object is destroyed.
    co_await platform::waitSeconds(1);
    engine().destroy(object());
}

// A failed purchase leaves the flag and the button as they are, so the player can try again.
void NoAdsController::OnPurchaseFailed(const platform::StoreProduct&, platform::PurchaseFailure) {}

void NoAdsController::OnPurchaseFetched(const platform::StoreProduct&) {}

}  // namespace services
