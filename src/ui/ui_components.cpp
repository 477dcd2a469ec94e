#include "ui/ui_components.h"

#include "audio/audio_helper.h"
#include "platform/component_registry.h"
#include "ui/camera_dynamic_zoom.h"
#include "ui/cheat_controller.h"
#include "ui/dialog_manager.h"
#include "ui/input_manager.h"
#include "ui/scale_screen.h"
#include "ui/ui_button.h"
#include "ui/ui_game_play.h"
#include "ui/version_label.h"

namespace ui {

void registerUiComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<UIButton>("UIButton")
            .field("scaleRate", &UIButton::scaleRate)
            .field("isFxz", &UIButton::isFxz)
            .field("ClickEvent", &UIButton::ClickEvent);
        r.add<DialogManager>("DialogManager").field("dialogParent", &DialogManager::dialogParent);
        r.add<InputManager>("InputManager")
            .field("swipeThreshold", &InputManager::swipeThreshold)
            .field("timeThreshold", &InputManager::timeThreshold)
            .field("OnSwipeLeft", &InputManager::OnSwipeLeft)
            .field("OnSwipeRight", &InputManager::OnSwipeRight)
            .field("OnSwipeUp", &InputManager::OnSwipeUp)
            .field("OnSwipeDown", &InputManager::OnSwipeDown)
            .field("OnMouseDown", &InputManager::OnMouseDown)
            .field("OnMouseEnter", &InputManager::OnMouseEnter)
            .field("OnMouseUp", &InputManager::OnMouseUp);
        r.add<ScaleScreen>("ScaleScreen")
            .field("screenScale", &ScaleScreen::screenScale)
            .field("isIntro", &ScaleScreen::isIntro);
        r.add<CameraDynamicZoom>("CameraDynamicZoom")
            .field("mainCamera", &CameraDynamicZoom::mainCamera)
            .field("interactiveVirtualCamera", &CameraDynamicZoom::interactiveVirtualCamera)
            .field("mainvirtualCamera", &CameraDynamicZoom::mainvirtualCamera)
            .field("cameraTarget", &CameraDynamicZoom::cameraTarget)
            .field("hand", &CameraDynamicZoom::hand)
            .field("playAreaMin", &CameraDynamicZoom::playAreaMin)
            .field("playAreaSize", &CameraDynamicZoom::playAreaSize);
        r.add<UIGamePlay>("UIGamePlay")
            .field("settingBtn", &UIGamePlay::settingBtn)
            .field("winSlider", &UIGamePlay::winSlider)
            .field("greenBar", &UIGamePlay::greenBar)
            .field("coinText", &UIGamePlay::coinText)
            .field("winBtn", &UIGamePlay::winBtn)
            .field("imgTickBox", &UIGamePlay::imgTickBox)
            .field("sprGrayTick", &UIGamePlay::sprGrayTick)
            .field("sprGreenTick", &UIGamePlay::sprGreenTick)
            .field("heartFull", &UIGamePlay::heartFull)
            .field("handTutTouch", &UIGamePlay::handTutTouch)
            .field("hintHoldToChoose", &UIGamePlay::hintHoldToChoose)
            .field("handTutDrag", &UIGamePlay::handTutDrag)
            .field("handTutSwipe", &UIGamePlay::handTutSwipe)
            .field("remindTxt", &UIGamePlay::remindTxt);
        r.add<UIController>("UIController")
            .field("uIGamePlay", &UIController::uIGamePlay)
            .field("storyMovePos", &UIController::storyMovePos);
        r.add<VersionLabel>("VersionLabel");
        r.add<CheatController>("CheatController")
            .field("levelField", &CheatController::levelField)
            .field("speedSlider", &CheatController::speedSlider)
            .field("adsToggle", &CheatController::adsToggle);

        // Every dialog, whatever its type, can be opened and closed from a button.
        // An authored button may play a clip: its click binds to the helper's OnClick.
        SceneActions::add<audio::AudioHelper>("OnClick", &audio::AudioHelper::OnClick);
        SceneActions::add<Dialog<>>("Open", &Dialog<>::Open);
        SceneActions::add<Dialog<>>("Close", &Dialog<>::Close);
        SceneActions::add<Dialog<>>("OnBackPressed", &Dialog<>::OnBackPressed);
        SceneActions::add<DialogManager>("ClearDialogs", &DialogManager::ClearDialogs);
        SceneActions::add<CameraDynamicZoom>("StartDynamicCamera", &CameraDynamicZoom::StartDynamicCamera);
        SceneActions::add<CameraDynamicZoom>("StopDynamicCamera", &CameraDynamicZoom::StopDynamicCamera);
        SceneActions::add<CheatController>("Spawn", &CheatController::Spawn);
        SceneActions::add<CheatController>("OnClickLoadLevel", &CheatController::OnClickLoadLevel);
        SceneActions::add<CheatController>("OnClickClose", &CheatController::OnClickClose);
        return true;
    }();
    (void)once;
}

}  // namespace ui
