/*
 * Shows a card over the game while the local ad service has an ad running, and hides it
 * afterwards. The card is built once, hidden, and each tick then copies the service's state onto
 * it: shown or not, title, seconds left. The close button only tells the service, and a later tick
 * hides the card. The component and the button both keep hold of the service without owning it, so
 * it must outlive them.
 */
#include "app/ad_card.h"

#include <cmath>
#include <string>

#include "app/overlay_card.h"
#include "platform/scene/engine.h"

namespace app {

namespace {
using platform::Object;

// A value outside the named units falls past the switch and gives an empty title.
const char* title(platform::AdUnit unit) {
    switch (unit) {
        case platform::AdUnit::AppOpen: return "App-open ad";
        case platform::AdUnit::Interstitial: return "Interstitial ad";
        case platform::AdUnit::Rewarded: return "Rewarded ad";
        case platform::AdUnit::Banner: return "Banner";
        case platform::AdUnit::MediumRectangle: return "Medium rectangle";
    }
    return "";
}
}  // namespace

AdCard& AdCard::create(platform::Engine& engine, platform::LocalAdMediation& ads) {
    Object& root = overlayRoot(engine, "AdCard");
    AdCard& self = root.addComponent<AdCard>();
    self.ads = &ads;

    // The card is a child so that it can be switched off while the root, which carries the ticking
    // component, stays active.
    Object& cardObject = stretched(engine, "Card", root);
    cardObject.addComponent<platform::Image>().color = {0.08f, 0.06f, 0.12f, 0.96f};  // takes every touch
    label(engine, "Title", cardObject, {0, 200}, 72, "Ad");
    self.countdown = platform::Handle<platform::Text>(&label(engine, "Countdown", cardObject, {0, 0}, 56, ""));

    // The player's close button ends the ad at once.
    Object& close = overlayButton(engine, "Close", cardObject, {-90, -90}, {120, 120}, {0.9f, 0.9f, 0.9f, 1}, "X",
                                  64, {0.1f, 0.1f, 0.1f, 1}, [&ads] { ads.close(); });
    // Both anchors sit in the top right corner, so the offset of -90, -90 is measured inwards from
    // there.
    close.rect().anchorMin = close.rect().anchorMax = {1, 1};

    self.card = platform::Handle<Object>(&cardObject);
    cardObject.setActive(false);
    root.setActive(true);
    return self;
}

void AdCard::OnTick() {
    Object* c = card.get();
    if (!c || !ads) return;
    const bool on = ads->showing();
    // Acts only on a change, so the card is announced once per showing, not every frame.
    if (c->activeSelf() != on) {
        c->setActive(on);
        // An ad plays out: the back key does not cut it short.
        if (on) engine().cards().opened("AdCard", *c);
    }
    if (!on) return;
    if (Object* t = c->find("Title"))
        if (auto* text = t->getComponent<platform::Text>()) text->text = title(ads->showingUnit());
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when no time remains.
    if (platform::Text* t = countdown.get())
        t->text = "closes in " + std::to_string(int(std::ceil(ads->secondsLeft())));
}

}  // namespace app
