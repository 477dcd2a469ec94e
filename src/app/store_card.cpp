#include "app/store_card.h"

#include "app/overlay_card.h"
#include "platform/engine.h"

namespace app {

using platform::Object;
using Outcome = platform::LocalStoreSettings::Outcome;

namespace {
void answerButton(platform::Engine& engine, Object& parent, const char* name, const char* text, platform::Vec2 at,
                  platform::Color color, platform::LocalPurchases& store, Outcome answer) {
    Object& b = engine.createObject(name, &parent);
    b.rect().anchoredPosition = at;
    b.rect().sizeDelta = {360, 130};
    b.addComponent<platform::Image>().color = color;
    auto& click = b.addComponent<StoreAnswerButton>();
    click.store = &store;
    click.answer = answer;
    label(engine, "Label", b, {0, 0}, 52).text = text;
}
}  // namespace

StoreCard& StoreCard::create(platform::Engine& engine, platform::LocalPurchases& store) {
    Object& root = overlayRoot(engine, "StoreCard");
    StoreCard& self = root.addComponent<StoreCard>();
    self.store = &store;

    Object& dim = stretched(engine, "Card", root);
    dim.addComponent<platform::Image>().color = {0, 0, 0, 0.6f};  // takes every touch
    Object& sheet = engine.createObject("Sheet", &dim);
    sheet.rect().anchorMin = {0, 0};
    sheet.rect().anchorMax = {1, 0};
    sheet.rect().pivot = {0.5f, 0};
    sheet.rect().sizeDelta = {0, 620};
    sheet.addComponent<platform::Image>().color = {0.97f, 0.97f, 0.98f, 1};
    platform::Text& caption = label(engine, "Store", sheet, {0, 230}, 44);
    caption.text = "Store";
    caption.color = {0.35f, 0.35f, 0.4f, 1};
    platform::Text& product = label(engine, "Product", sheet, {0, 130}, 64);
    product.color = {0.1f, 0.1f, 0.12f, 1};
    self.product = platform::Handle<platform::Text>(&product);
    answerButton(engine, sheet, "Buy", "Buy", {200, -90}, {0.15f, 0.55f, 0.3f, 1}, store, Outcome::Bought);
    answerButton(engine, sheet, "Cancel", "Cancel", {-200, -90}, {0.55f, 0.55f, 0.6f, 1}, store, Outcome::Cancelled);

    self.card = platform::Handle<Object>(&dim);
    dim.setActive(false);
    root.setActive(true);
    return self;
}

void StoreCard::OnTick() {
    Object* c = card.get();
    if (!c || !store) return;
    const platform::StoreProduct* dialog = store->dialog();
    if (c->activeSelf() != (dialog != nullptr)) c->setActive(dialog != nullptr);
    if (dialog)
        if (platform::Text* t = product.get()) t->text = dialog->title + "   " + dialog->priceText;
}

}  // namespace app
