// The settings popup: music, haptics, sound effects and larger text switched on and off (saved at
// once), the language (each tap the next one that has tables; saved), the privacy page in the
// browser, and on test devices a button for the developer panel.
#pragma once

#include <string>
#include <vector>

#include "platform/util/handle.h"
#include "platform/assets/sprite.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"

namespace ui {

class SettingPopUp : public platform::ComponentOf<SettingPopUp> {
public:
    platform::Handle<platform::Object> container;
    platform::Handle<UIButton> musicBtn, hapticBtn, audioBtn, largeTextBtn;
    platform::Handle<UIButton> policyBtn, termBtn;
    std::vector<platform::Handle<UIButton>> closeBtns;
    platform::Handle<platform::Image> imgMusic, imgHaptic, imgAudio, imgLargeText;
    platform::AssetRef<platform::Sprite> sprMusicOn, sprMusicOff, sprHapticOn, sprHapticOff, sprAudioOn,
        sprAudioOff;
    platform::Handle<platform::Object> cheatBtn;
    // Shows the language's own name (its table's "language_name") and switches to the next one.
    platform::Handle<UIButton> languageBtn;
    // The privacy page; only an http or https address is opened.
    std::string policyUrl;

    void OnOpen();
    void OnClose();
    void OnClickMusic();
    void OnClickHaptic();
    void OnClickAudio();
    void OnClickLargeText();
    void OnClickPolicy();
    void OnClickTerm();
    void OnClickLanguage();

    bool isOpen() const;
    const char* typeName() const override { return "SettingPopUp"; }

private:
    void showSwitches();
};

}  // namespace ui
