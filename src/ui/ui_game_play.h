// The heads-up display of the dressing step: coins, the outfit's progress bar with its tick and
// heart, the next-stage button that unlocks a second after the outfit is good enough, the level's
// reminder line and the tutorial hints.
#pragma once

#include <cstdint>

#include "core/singleton.h"
#include "platform/util/handle.h"
#include "platform/assets/sprite.h"
#include "platform/scene/widgets.h"
#include "ui/ui_button.h"

namespace ui {

class UIGamePlay : public platform::ComponentOf<UIGamePlay> {
public:
    // The score from which the outfit may go on.
    static constexpr int kScoreToPass = 3;

    platform::Handle<UIButton> settingBtn;
    platform::Handle<platform::Slider> winSlider;
    platform::Handle<platform::Object> greenBar;
    platform::Handle<platform::Text> coinText;
    platform::Handle<UIButton> winBtn;
    platform::Handle<platform::Image> imgTickBox;
    platform::AssetRef<platform::Sprite> sprGrayTick, sprGreenTick;
    // The next button's art while it is locked (greyed); its own art comes back as it unlocks.
    platform::AssetRef<platform::Sprite> sprNextLocked;
    platform::Handle<platform::Object> heartFull;
    platform::Handle<platform::Object> handTutTouch;
    platform::Handle<platform::Object> hintHoldToChoose;
    platform::Handle<platform::Object> handTutDrag;
    platform::Handle<platform::Object> handTutSwipe;
    platform::Handle<platform::Text> remindTxt;

    void OnOpen();
    void OnClose();
    void Module_Event_EndProcess(int _value);
    void OnClickNextStage();
    void ShowRemindText();
    void OpenSetting();
    void ShowHandTutTouch(const platform::Object& _pos);
    void CallHintSwipe();

    void OnActivate() override;
    void OnDeactivate() override;
    const char* typeName() const override { return "UIGamePlay"; }

private:
    void showScore(int value);
    void showCoins();
    void resetProgress();
    void lockNextStage();
    void unlockNextStage();
    void goToNextStage();  // after the ad, or at once without one
    void showNextLocked(bool locked);
    std::uint64_t subscription_ = 0;
    // Moves on each time the next-stage button is locked, so a pending unlock can tell it is stale.
    std::uint64_t locks_ = 0;
    platform::AssetRef<platform::Sprite> sprNextOpen_;  // the button's art as authored
};

}  // namespace ui

// Most who reach the display reach it through the interface root.
#include "ui/ui_controller.h"
