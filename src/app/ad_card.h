// The local ad service's ad as the window shows it: a full-screen card over everything, with the
// seconds left and a close button. Built from the scene graph (an overlay canvas), so every back
// end draws it; it lives across scene changes.
#pragma once

#include "platform/services/ad_mediation.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"

namespace app {

class AdCard : public platform::ComponentOf<AdCard> {
public:
    platform::LocalAdMediation* ads = nullptr;
    platform::Handle<platform::Object> card;
    platform::Handle<platform::Text> countdown;

    // Builds the card under a new object kept across scenes.
    static AdCard& create(platform::Engine& engine, platform::LocalAdMediation& ads);
    void OnTick() override;
    const char* typeName() const override { return "AdCard"; }
};

}  // namespace app
