/*
 * Shows the settings panel and turns each tap into a stored change, with the picture and the
 * system that follow it brought up to date. OnOpen activates the panel, draws the switches and
 * wires the buttons to the click methods. The popup keeps no copy of the settings: each method
 * reads the value from its owner, flips it there and reads it back for the picture. The callbacks
 * hold a handle and do nothing once the popup is gone.
 */
#include "ui/setting_popup.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "audio/vibration_controller.h"
#include "core/module.h"
#include "platform/content/localization.h"
#include "platform/device/device_services.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/object.h"
#include "ui/localized_text.h"
#include "ui/text_size.h"
#include "ui/ui_controller.h"
#include "ui/ui_ports.h"

namespace ui {

namespace {

void show(const platform::Handle<platform::Image>& image, bool on, const platform::AssetRef<platform::Sprite>& onSprite,
          const platform::AssetRef<platform::Sprite>& offSprite) {
    if (platform::Image* i = image.get()) i->sprite = on ? onSprite : offSprite;
}

}  // namespace

// Active in the hierarchy, so a panel under a hidden parent counts as closed.
bool SettingPopUp::isOpen() const {
    const platform::Object* panel = container.get();
    return panel && panel->activeInHierarchy();
}

void SettingPopUp::OnOpen() {
    platform::setActive(cheatBtn, isTestDevice(platform::DeviceServices::current().deviceId()));
    platform::setActive(container, true);
    // Redrawn at every opening, since the settings live outside the popup and may have changed
    // meanwhile.
    showSwitches();

    const platform::Handle<SettingPopUp> self(this);
    if (platform::Object* panel = container.get())
        engine().cards().opened("SettingPopUp", *panel, [self] {
            if (self) self->OnClose();
        });
    // Binds a button to one of the popup's methods; a button the scene does not have is skipped.
    auto wire = [self](const platform::Handle<UIButton>& button, void (SettingPopUp::*action)()) {
        if (UIButton* b = button.get())
            b->SetUpEvent([self, action] {
                if (SettingPopUp* popup = self.get()) (popup->*action)();
            });
    };
    wire(musicBtn, &SettingPopUp::OnClickMusic);
    wire(hapticBtn, &SettingPopUp::OnClickHaptic);
    wire(audioBtn, &SettingPopUp::OnClickAudio);
    wire(largeTextBtn, &SettingPopUp::OnClickLargeText);
    wire(policyBtn, &SettingPopUp::OnClickPolicy);
    wire(termBtn, &SettingPopUp::OnClickTerm);
    wire(languageBtn, &SettingPopUp::OnClickLanguage);
    for (const auto& close : closeBtns) wire(close, &SettingPopUp::OnClose);
}

void SettingPopUp::showSwitches() {
    show(imgMusic, core::Module::musicFx(), sprMusicOn, sprMusicOff);
    show(imgHaptic, audio::VibrationController::CanVibrate(), sprHapticOn, sprHapticOff);
    show(imgAudio, core::Module::soundFx(), sprAudioOn, sprAudioOff);
    // Larger text has no sprites of its own and borrows the pair of the audio switch.
    show(imgLargeText, TextSize::larger(), sprAudioOn, sprAudioOff);
}

void SettingPopUp::OnClose() {
    // The flag is cleared on every close, whether by a close button or through the card's
    // callback.
    if (UIController* root = UIController::Instance.get()) root->isClickNext = false;
    platform::setActive(container, false);
}

void SettingPopUp::OnClickMusic() {
    // Getter and setter share a name: the inner call reads the switch, the outer one stores its
    // opposite.
    core::Module::musicFx(!core::Module::musicFx());
    show(imgMusic, core::Module::musicFx(), sprMusicOn, sprMusicOff);
    // Called after the new value is stored, so the sound manager cannot act on the old one.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->UpdateSoundBG();
}

void SettingPopUp::OnClickHaptic() {
    audio::VibrationController::CanVibrate(!audio::VibrationController::CanVibrate());
    // Only felt when they are now on.
    audio::VibrationController::VibratePop();
    show(imgHaptic, audio::VibrationController::CanVibrate(), sprHapticOn, sprHapticOff);
}

void SettingPopUp::OnClickAudio() {
    core::Module::soundFx(!core::Module::soundFx());
    show(imgAudio, core::Module::soundFx(), sprAudioOn, sprAudioOff);
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) {
        // The volume goes back to kVolume whichever way the switch went.
        sound->volSound = audio::SoundManager::kVolume;
        sound->SoundBackground();
    }
}

void SettingPopUp::OnClickLargeText() {
    // Besides saving, this resizes the scenes' labels at once, the popup's own included, when a
    // TextSize is present.
    TextSize::larger(!TextSize::larger());
    show(imgLargeText, TextSize::larger(), sprAudioOn, sprAudioOff);
}

void SettingPopUp::OnClickPolicy() {
    // The device refuses anything but an http or https address with a host, and says why.
    if (!platform::DeviceServices::current().openUrl(policyUrl))
        platform::logWarning("SettingPopUp: the privacy page did not open");
}

void SettingPopUp::OnClickTerm() {
    OnClickPolicy();
}

void SettingPopUp::OnClickLanguage() {
    const std::vector<std::string> languages = offeredLanguages();
    // With fewer than two languages there is nothing to switch to.
    if (languages.size() < 2) return;
    const platform::Localization* texts = platform::Localization::current();
    const std::string now = texts ? texts->language() : core::Module::language();
    auto at = std::find(languages.begin(), languages.end(), now);
    // Steps through the sorted list and wraps: with "en" and "fr", "en" goes to "fr" and "fr" back
    // to "en". A language that is not in the list goes to the first.
    const std::string next = at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
    setLanguage(engine(), next);
}

}  // namespace ui
