/*
 * Animates a dialog's opening and closing, and passes the back key and showDialog on to the
 * DialogManager, which keeps the stack. The twOpen and twClose references double as the busy
 * state: a call made while either is active is dropped, not queued.
 */
#include "ui/dialog.h"

#include "platform/scene/engine.h"
#include "ui/dialog_manager.h"

namespace ui {

using platform::Handle;
using platform::Object;
using platform::Vec3;

void Dialog<void>::Open() {
    if (isAnimating()) return;
    object().setActive(true);
    Object* panel = popup.get();
    if (!panel) return OnOpenComplete();
    auto& tweens = engine().tweens();
    // Set before the sequence starts, so the panel does not show at its old size first; it then
    // grows from 0 to 1.2 and settles at 1.0.
    panel->setLocalScale({0, 0, 0});
    twOpen = tweens.sequence();
    twOpen.append(tweens.scale(*panel, 1.2f, 0.1f)).append(tweens.scale(*panel, 1.0f, 0.1f));
    // The dialog may go while it animates; the sequence outlives it.
    twOpen.onComplete([self = Handle<Dialog>(this)] {
        if (Dialog* d = self.get()) {
            d->twOpen = {};  // first, so the callback may close the dialog again
            d->OnOpenComplete();
        }
    });
}

void Dialog<void>::Close() {
    if (isAnimating()) return;
    Object* panel = popup.get();
    if (!panel) {
        object().setActive(false);
        return OnCloseComplete();
    }
    auto& tweens = engine().tweens();
    twClose = tweens.sequence();
    twClose.append(tweens.scale(*panel, 1.2f, 0.1f)).append(tweens.scale(*panel, Vec3{0, 0, 0}, 0.1f));
    twClose.onComplete([self = Handle<Dialog>(this)] {
        if (Dialog* d = self.get()) {
            d->twClose = {};
            // The object stays active until the panel has shrunk away; OnCloseComplete runs last
            // and finds the dialog already hidden.
            d->object().setActive(false);
            d->OnCloseComplete();
        }
    });
}

void Dialog<void>::OnlyOneEventClose(std::function<void()> action) {
    // An empty action becomes a no-op because calling an empty std::function throws. The action
    // stays set for later closings until it is replaced.
    OnCloseComplete = action ? std::move(action) : [] {};
}

void Dialog<void>::OnBackPressed() {
    if (isAnimating()) return;
    if (DialogManager* manager = DialogManager::Instance.get()) manager->CloseDialog(this);
}

void showDialog(Dialog<>* dialog) {
    DialogManager* manager = DialogManager::Instance.get();
    if (dialog && manager) manager->OpenDialog(dialog);
}

}  // namespace ui
