// Popups that live on the dialog stack (see DialogManager). Dialog<> is the plain dialog; a
// Dialog<T> is the one dialog of type T, reached through Dialog<T>::Instance():
//
//   class RatePopup : public platform::ComponentOf<RatePopup, ui::Dialog<RatePopup>> {...};
//   RatePopup::Show();
//
// Opening pops the panel (`popup`) up from nothing past its size and back, closing pops it past its
// size down to nothing; each takes 0.2 s of game time, and neither starts while the other runs.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"

namespace ui {

template <class T = void>
class Dialog;

template <>
class Dialog<void> : public platform::Component {
public:
    bool isShowAlone = true;  // closes the dialogs open below it, and reopens the top one when it goes
    std::function<void()> OnOpenComplete = [] {};
    std::function<void()> OnCloseComplete = [] {};
    platform::Handle<platform::Object> popup;  // none: opens and closes at once
    platform::TweenRef twOpen, twClose;        // live while their animation runs

    Dialog() = default;
    // A copy keeps what content sets; callbacks set by code belong to the original.
    Dialog(const Dialog& o) : Component(o), isShowAlone(o.isShowAlone), popup(o.popup) {}

    void OnCreate() override {}  // the start-up hook
    virtual void Open();
    virtual void Close();
    // Makes `action` the only thing run when closing has finished.
    virtual void OnlyOneEventClose(std::function<void()> action);
    // The back key: asks the manager to close this dialog, unless it is animating.
    virtual void OnBackPressed();

    bool isAnimating() const { return twOpen.active() || twClose.active(); }
};

// Opens `dialog` through the manager when both exist.
void showDialog(Dialog<>* dialog);

template <class T>
class Dialog : public Dialog<void> {
public:
    static T* Instance() { return _instance.get(); }
    static void Show() { showDialog(_instance.get()); }

    // A second dialog of the type removes itself; the first stays registered.
    void OnCreate() override {
        Dialog<void>::OnCreate();
        if (_instance && _instance.get() != this)
            engine().destroy(object());
        else
            _instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (_instance.get() == this) _instance.reset();
    }

protected:
    static inline platform::Handle<T> _instance;
};

}  // namespace ui
