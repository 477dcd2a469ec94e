#include "ui/internet_popup.h"

#include "platform/device/device_services.h"
#include "platform/time/ease.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/tween.h"

namespace ui {

void InternetPopUp::OnOpen() {
    if (isOpenPopup) return;
    isOpenPopup = true;
    if (platform::Object* panel = container.get()) {
        panel->setActive(true);
        engine().tweens().scale(*panel, 1.0f, 1.0f).setEase(platform::Ease::OutBack);
    }
    const platform::Handle<InternetPopUp> self(this);
    // Back is a retry: it closes only when the network is there again.
    if (platform::Object* panel = container.get())
        engine().cards().opened("InternetPopUp", *panel, [self] {
            if (self) self->ReloadNetwork();
        });
    if (UIButton* retry = btnRetry.get())
        retry->SetUpEvent([self] {
            if (self) self->ReloadNetwork();
        });
}

void InternetPopUp::OnClose() {
    // Still no network: the popup stays, and says nothing more.
    if (!platform::DeviceServices::current().networkReachable()) return;
    if (platform::Object* panel = container.get()) {
        engine().tweens().kill(*panel);
        // Left at nothing, so the next opening grows it again.
        panel->setLocalScale({0, 0, 0});
        panel->setActive(false);
    }
    isOpenPopup = false;
}

}  // namespace ui
