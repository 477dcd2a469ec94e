#include "ui/dialog_manager.h"

#include <algorithm>

#include "platform/scene/input.h"
#include "platform/util/log.h"

namespace ui {

void DialogManager::InitAwake() {
    for (const platform::Object* original : dialogTemplates()) {
        if (!original) continue;
        platform::Object& copy = engine().instantiate(*original, dialogParent.get());
        copy.setActive(false);
    }
}

void DialogManager::OnTick() {
    if (!engine().input().backPressed()) return;
    // The stack first; beyond it, whatever popup or card is open over the play.
    if (Dialog<>* top = GetTopDialog())
        top->OnBackPressed();
    else
        engine().cards().closeNewest();
}

Dialog<>* DialogManager::GetTopDialog() const {
    for (auto it = dialogStack.rbegin(); it != dialogStack.rend(); ++it)
        if (Dialog<>* d = it->get()) return d;
    return nullptr;
}

void DialogManager::dropDestroyed() {
    std::erase_if(dialogStack, [](const platform::Handle<Dialog<>>& h) { return !h; });
}

void DialogManager::OpenDialog(Dialog<>* _dialog) {
    if (!_dialog) return platform::logWarning("DIALOGMANAGER Open Dialog Error: invalid dialog");
    dropDestroyed();
    // Asked again while on top (a second tap on the button that shows it): pushing it twice would
    // make closing it reopen it.
    if (GetTopDialog() == _dialog) {
        if (!_dialog->object().activeSelf()) _dialog->Open();
        return;
    }
    if (_dialog->isShowAlone && !dialogStack.empty()) {
        const auto below = dialogStack;  // Close may call back into the manager
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            if (Dialog<>* d = it->get()) d->Close();
    }
    _dialog->Open();
    dialogStack.emplace_back(_dialog);
}

void DialogManager::CloseDialog(Dialog<>* _dialog) {
    if (!_dialog) return;
    // GetTopDialog skips dead handles but pop_back does not: with A below a destroyed dialog,
    // closing A would pop the dead entry and leave A on the stack.
    dropDestroyed();
    if (dialogStack.empty())
        return platform::logWarning("DIALOGMANAGER Close Dialog ERROR: No dialog in stack!");
    if (GetTopDialog() != _dialog) return;
    // Popped before Close, since a dialog without a panel runs its close callback at once, and
    // that callback must find the stack already without it.
    dialogStack.pop_back();
    _dialog->Close();
    if (_dialog->isShowAlone && !dialogStack.empty()) {
        Dialog<>* next = GetTopDialog();
        next->Open();
        platform::logInfo("DialogManager Open next Dialog : " + next->object().name());
    }
}

}  // namespace ui
