// The local store's purchase dialog as the window shows it: the product and its price over the
// game, with Buy and Cancel. The player's answer goes to the store as a real dialog's would.
#pragma once

#include "platform/scene/component.h"
#include "platform/services/purchases.h"
#include "platform/scene/widgets.h"

namespace app {

class StoreCard : public platform::ComponentOf<StoreCard> {
public:
    platform::LocalPurchases* store = nullptr;
    platform::Handle<platform::Object> card;
    platform::Handle<platform::Text> product;

    static StoreCard& create(platform::Engine& engine, platform::LocalPurchases& store);
    void OnTick() override;
    const char* typeName() const override { return "StoreCard"; }
};

}  // namespace app
