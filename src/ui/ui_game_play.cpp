#include "ui/ui_game_play.h"

#include <string>

#include "core/module.h"
#include "platform/services/analytics.h"
#include "platform/scene/engine.h"
#include "platform/content/localization.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "ui/setting_popup.h"
#include "ui/tutorial_hints.h"
#include "ui/ui_ports.h"

namespace ui {

using platform::Handle;
using platform::Object;

void UIGamePlay::OnActivate() {
    showCoins();
    const Handle<UIGamePlay> self(this);
    if (UIButton* button = settingBtn.get())
        button->SetUpEvent([self] {
            if (self) self->OpenSetting();
        });
    subscription_ = core::Module::Event_EndProcess.add([self](int value) {
        if (self) self->Module_Event_EndProcess(value);
    });
}

void UIGamePlay::OnDeactivate() {
    showCoins();
    core::Module::Event_EndProcess.remove(subscription_);
    subscription_ = 0;
}

void UIGamePlay::OnOpen() {
    object().setActive(true);
    resetProgress();
    if (PlayFlow* game = PlayFlow::port.get()) game->displayOpened();
    TutorialHints(this).displayOpened();
}

void UIGamePlay::OnClose() {
    object().setActive(false);
    resetProgress();
    TutorialHints(this).displayClosed();
}

void UIGamePlay::Module_Event_EndProcess(int _value) {
    platform::Slider* slider = winSlider.get();
    if (!slider) return showScore(_value);
    // A newer score does not stop an older tween: each one, when it ends, shows its own score.
    const Handle<UIGamePlay> self(this);
    engine().tweens().sliderValue(*slider, float(_value), 0.5f).onComplete([self, _value] {
        if (self) self->showScore(_value);
    });
}

void UIGamePlay::showScore(int value) {
    const bool passed = value >= kScoreToPass;
    platform::setActive(greenBar, passed);
    if (platform::Image* tick = imgTickBox.get()) tick->sprite = passed ? sprGreenTick : sprGrayTick;
    platform::setActive(heartFull, passed);
    if (!passed) return lockNextStage();

    // The unlock waits a second of real time. Anything that locks the button in the meantime (a
    // lower score, a reset) moves the lock count on, and this unlock then lets it be.
    if (UIButton* button = winBtn.get()) button->setEnabled(false);
    showNextLocked(true);
    const Handle<UIGamePlay> self(this);
    const std::uint64_t lock = locks_;
    engine().tweens().delayedCall(1.0f, [self, lock] {
        if (self && self->locks_ == lock) self->unlockNextStage();
    });
}

void UIGamePlay::lockNextStage() {
    ++locks_;
    if (UIButton* button = winBtn.get()) button->setEnabled(false);
    showNextLocked(true);
}

// Locked, the button shows its grey art, so it reads as "not yet" before it is tapped.
void UIGamePlay::showNextLocked(bool locked) {
    UIButton* button = winBtn.get();
    platform::Image* art = button ? button->object().getComponent<platform::Image>() : nullptr;
    if (!art || !sprNextLocked) return;
    if (art->sprite != sprNextLocked) sprNextOpen_ = art->sprite;
    art->sprite = locked ? sprNextLocked : sprNextOpen_;
}

void UIGamePlay::unlockNextStage() {
    UIButton* button = winBtn.get();
    if (!button) return;
    button->setEnabled(true);
    showNextLocked(false);
    const Handle<UIGamePlay> self(this);
    button->SetUpEvent([self] {
        if (self) self->OnClickNextStage();
    });
}

void UIGamePlay::resetProgress() {
    if (platform::Slider* slider = winSlider.get()) {
        // A score tween still running would fill the bar of the next level with this one's score.
        engine().tweens().kill(slider->refId());
        slider->setValue(0);
    }
    platform::setActive(greenBar, false);
    if (platform::Image* tick = imgTickBox.get()) tick->sprite = sprGrayTick;
    platform::setActive(heartFull, false);
    lockNextStage();
}

void UIGamePlay::showCoins() {
    if (platform::Text* text = coinText.get()) text->text = std::to_string(core::Module::cr_Coin());
}

void UIGamePlay::OnClickNextStage() {
    TutorialHints(this).nextStage();
    const Handle<UIGamePlay> self(this);
    showInterstitialAtPosition(core::InterstitialPosition::NextButtonClick, [self] {
        if (self) self->goToNextStage();
    });
    if (PlayFlow* game = PlayFlow::port.get()) game->letGoOfCarriedItem();
}

void UIGamePlay::goToNextStage() {
    // The next stage may close this display (the make-up step does); only a stage that plays out
    // over time comes back as a routine to run here.
    if (PlayFlow* game = PlayFlow::port.get()) {
        if (platform::Routine stage = game->nextStage()) startRoutine(std::move(stage));
    } else
        platform::logWarning("UIGamePlay: no level is running to move on from");
    platform::Analytics::current().logEvent("complete_cloth_" + std::to_string(core::Module::currentLevel()));
}

void UIGamePlay::ShowRemindText() {
    const PlayFlow* game = PlayFlow::port.get();
    if (!game) return platform::logWarning("UIGamePlay: no game controller for the reminder line");
    // A level without reminder entries has no line; the last level's must not stay on screen.
    if (platform::Text* text = remindTxt.get()) text->text.clear();
    const core::LevelInfo* running = game->runningLevel();
    if (!running) return;
    const core::LevelInfo& level = *running;
    if (level.remindDatas.empty()) return;
    platform::Localization* texts = platform::Localization::current();
    if (!texts) return platform::logWarning("UIGamePlay: no text service for the reminder line");
    const Handle<UIGamePlay> self(this);
    texts->lookup("story" + level.id, level.remindDatas[0].idLocalize, [self](const std::string& line) {
        if (!self) return;
        if (platform::Text* text = self->remindTxt.get()) text->text = line;
    });
}

void UIGamePlay::OpenSetting() {
    if (UIController* root = UIController::Instance.get())
        if (SettingPopUp* popup = root->settingPopUp.get()) popup->OnOpen();
    ui::logClickSetting();
}

void UIGamePlay::ShowHandTutTouch(const Object& _pos) {
    TutorialHints(this).bookOpened(_pos);
}

void UIGamePlay::CallHintSwipe() {
    TutorialHints(this).firstDrop();
}

}  // namespace ui
