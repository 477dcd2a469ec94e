/*
 * Shows the local store's purchase dialog as a bottom sheet over a dimmed screen. The store holds
 * the state: the buttons only send it an answer, and each tick shows or hides the card to match
 * whether a dialog is open.
 */
#include "app/store_card.h"

#include "app/overlay_card.h"
#include "platform/scene/engine.h"

namespace app {

using platform::Object;
using Outcome = platform::LocalStoreSettings::Outcome;

// Both button handlers keep a reference to `store`, so it must outlive the card.
StoreCard& StoreCard::create(platform::Engine& engine, platform::LocalPurchases& store) {
    Object& root = overlayRoot(engine, "StoreCard");
    StoreCard& self = root.addComponent<StoreCard>();
    self.store = &store;

    Object& dim = stretched(engine, "Card", root);
    dim.addComponent<platform::Image>().color = {0, 0, 0, 0.6f};  // takes every touch
    Object& sheet = engine.createObject("Sheet", &dim);
    // Anchored to both bottom corners, the sheet takes its parent's full width; the 0 below adds
    // none, and 620 is its height.
    sheet.rect().anchorMin = {0, 0};
    sheet.rect().anchorMax = {1, 0};
    sheet.rect().pivot = {0.5f, 0};
    sheet.rect().sizeDelta = {0, 620};
    sheet.addComponent<platform::Image>().color = {0.97f, 0.97f, 0.98f, 1};
    label(engine, "Store", sheet, {0, 230}, 44, "Store", {0.35f, 0.35f, 0.4f, 1});
    platform::Text& product = label(engine, "Product", sheet, {0, 130}, 64, "", {0.1f, 0.1f, 0.12f, 1});
    self.product = platform::Handle<platform::Text>(&product);
    // The player's answer goes to the store as a real dialog's would.
    overlayButton(engine, "Buy", sheet, {200, -90}, {360, 130}, {0.15f, 0.55f, 0.3f, 1}, "Buy", 52,
                  platform::Color::white(), [&store] { store.answer(Outcome::Bought); });
    overlayButton(engine, "Cancel", sheet, {-200, -90}, {360, 130}, {0.55f, 0.55f, 0.6f, 1}, "Cancel", 52,
                  platform::Color::white(), [&store] { store.answer(Outcome::Cancelled); });

    self.card = platform::Handle<Object>(&dim);
    // Only the card is hidden; the root carrying this component stays active, so OnTick can show
    // the card later.
    dim.setActive(false);
    root.setActive(true);
    return self;
}

void StoreCard::OnTick() {
    Object* c = card.get();
    if (!c || !store) return;
    const platform::StoreProduct* dialog = store->dialog();
    // Acting only on a change registers the back key once per opening, not every tick.
    if (c->activeSelf() != (dialog != nullptr)) {
        c->setActive(dialog != nullptr);
        // The back key cancels, as a real store dialog's would.
        if (dialog)
            engine().cards().opened("StoreCard", *c, [s = store] {
                if (s->dialog()) s->answer(Outcome::Cancelled);
            });
    }
    // Refreshed every tick, so a dialog that directly replaces another still shows its own
    // product.
    if (dialog)
        if (platform::Text* t = product.get()) t->text = dialog->title + "   " + dialog->priceText;
}

}  // namespace app
