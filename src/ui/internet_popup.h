// The connectivity popup: it opens when the periodic check finds no network, and closes only when
// the player presses retry while the network is back.
#pragma once

#include "platform/util/handle.h"
#include "ui/ui_button.h"

namespace ui {

class InternetPopUp : public platform::ComponentOf<InternetPopUp> {
public:
    platform::Handle<platform::Object> container;
    platform::Handle<UIButton> btnRetry;
    bool isOpenPopup = false;

    void OnOpen();
    void OnClose();
    void ReloadNetwork() { OnClose(); }
    void TestPopUp() { OnOpen(); }

    const char* typeName() const override { return "InternetPopUp"; }
};

}  // namespace ui
