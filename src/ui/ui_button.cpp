#include "ui/ui_button.h"

#include "audio/sound_manager.h"

namespace ui {

void UIButton::SetUpEvent(std::function<void()> action) {
    ClickEvent.removeCodeActions();
    ClickEvent.add(std::move(action));
}

// Taken when the button first comes up rather than at its first tick, so a press in its very first
// frame (input comes before the start hooks) already knows the size to go back to.
void UIButton::OnCreate() {
    localScaleOld = object().localScale();
}

// A button hidden while held never hears the release; it must not come back shrunk.
void UIButton::OnDeactivate() {
    object().setLocalScale(localScaleOld);
}

void UIButton::OnPointerPress(const platform::PointerEvent&) {
    // Without a sound manager (tests, tools) buttons are silent.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->mainButton);
    if (isFxz) object().setLocalScale(localScaleOld * scaleRate);
}

void UIButton::OnPointerRelease(const platform::PointerEvent&) {
    object().setLocalScale(localScaleOld);
}

void UIButton::OnPointerClick(const platform::PointerEvent&) {
    ClickEvent.invoke();
}

}  // namespace ui
