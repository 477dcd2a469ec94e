// The remove-ads button: hidden once ads are gone; a tap is remembered (the ad controller shows
// no app-open ad on the return from the store's dialog) and reported; the store's answer that the
// product was bought stores the switch, hides the banner and removes the button a second later.
// The purchase itself is the store's own button (platform::PurchaseButton) on the same object.
#pragma once

#include "platform/scene/component.h"
#include "platform/util/handle.h"
#include "platform/services/purchases.h"
#include "platform/time/routine.h"

namespace services {

class NoAdsController : public platform::ComponentOf<NoAdsController> {
public:
    static constexpr const char* NO_ADS_PACKID = "com.dressup.stories.noads";
    // Scaled game time of the last tap on the button; 0 before one.
    static inline double noAdsTimestamp = 0;

    platform::Handle<platform::PurchaseButton> iapButton;

    void OnClick();
    void OnPurchaseComplete(const platform::StoreProduct& product);
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailure failure);
    void OnPurchaseFetched(const platform::StoreProduct& product);

    void OnStart() override;
    const char* typeName() const override { return "NoAdsController"; }

private:
    platform::Routine IRemoveButton();
};

}  // namespace services
