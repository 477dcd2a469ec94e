// The dialog stack. A dialog shown alone closes the dialogs open below it (they stay on the stack)
// and closing it reopens the new top; the back key closes the top dialog.
#pragma once

#include <vector>

#include "core/singleton.h"
#include "ui/dialog.h"

namespace ui {

class DialogManager : public platform::ComponentOf<DialogManager, core::Singleton<DialogManager>> {
public:
    std::vector<platform::Handle<Dialog<>>> dialogStack;  // the back is the top
    platform::Handle<platform::Object> dialogParent;      // where dialog templates are placed

    void InitAwake() override;
    void OnTick() override;

    void OpenDialog(Dialog<>* _dialog);
    void CloseDialog(Dialog<>* _dialog);
    bool isOnPopup() const { return GetTopDialog() != nullptr; }
    bool isShow() const { return isOnPopup(); }
    // nullptr when the stack is empty.
    Dialog<>* GetTopDialog() const;
    // Forgets every dialog without closing any.
    void ClearDialogs() { dialogStack.clear(); }

    const char* typeName() const override { return "DialogManager"; }

protected:
    // Dialog templates that a manager for a given screen brings along: each is placed under
    // `dialogParent` at start-up and the copy is left closed. None here.
    virtual std::vector<const platform::Object*> dialogTemplates() const { return {}; }

private:
    // A destroyed dialog is not on screen any more: it leaves the stack.
    void dropDestroyed();
};

}  // namespace ui
