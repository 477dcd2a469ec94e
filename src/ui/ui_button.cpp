#include "ui/ui_button.h"

#include "audio/sound_manager.h"

namespace ui {

void UIButton::SetUpEvent(std::function<void()> action) {
    ClickEvent.removeCodeActions();
    ClickEvent.add(std::move(action));
}

// The size to go back to is the one the button has when it starts (after the screen fit and the
// code that set it up), or at its first press if that comes first: input runs before start hooks.
void UIButton::rememberScale() {
    if (scaleKnown_) return;
    localScaleOld = object().localScale();
    scaleKnown_ = true;
}

void UIButton::OnStart() {
    rememberScale();
}

// A button hidden while held never hears the release; it must not come back shrunk. One that was
// not pressed keeps whatever scale it has.
void UIButton::OnDeactivate() {
    if (!pressed_) return;
    pressed_ = false;
    object().setLocalScale(localScaleOld);
}

void UIButton::OnPointerPress(const platform::PointerEvent&) {
    // Without a sound manager (tests, tools) buttons are silent.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->mainButton);
    rememberScale();
    if (!isFxz) return;
    pressed_ = true;
    object().setLocalScale(localScaleOld * scaleRate);
}

void UIButton::OnPointerRelease(const platform::PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    object().setLocalScale(localScaleOld);
}

void UIButton::OnPointerClick(const platform::PointerEvent&) {
    ClickEvent.invoke();
}

}  // namespace ui
