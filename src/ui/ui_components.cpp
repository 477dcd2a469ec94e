/*
 * Ties the interface classes to the names that content uses for them. One function fills two
 * tables: the component registry gets a type name with its field names and member pointers, and
 * SceneActions gets method names that a button's action may be bound to. The strings are data
 * while the member pointers are checked by the compiler, so renaming a member forces an edit here
 * but leaves the registered name as it was. It has to run before content that uses these names is
 * loaded.
 */
#include "ui/ui_components.h"

#include "audio/audio_helper.h"
#include "platform/content/component_registry.h"
#include "ui/camera_dynamic_zoom.h"
#include "ui/cheat_controller.h"
#include "ui/daily_gift_popup.h"
#include "ui/dialog_manager.h"
#include "ui/diary_box.h"
#include "ui/internet_popup.h"
#include "ui/localized_text.h"
#include "ui/photo_camera.h"
#include "ui/input_manager.h"
#include "ui/scale_screen.h"
#include "ui/setting_popup.h"
#include "ui/text_size.h"
#include "ui/toast.h"
#include "ui/ui_button.h"
#include "ui/ui_game_play.h"
#include "ui/ui_controller.h"
#include "ui/version_label.h"
#include "ui/win_popup.h"

namespace ui {

// To add a component, include its header above, since the template argument and the member
// pointers need the full class, and add it inside the lambda. Code placed after the lambda would
// run at each call.
void registerUiComponents() {
    // The initialiser of a function-local static runs once, so further calls register nothing
    // twice, and a call from another thread waits until the first has finished. If a registration
    // throws, the static counts as not initialised and the next call runs the whole list again.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        // localScaleOld is public too but is not a field: the button measures it at its start or
        // first press, so a value from content would be overwritten. Actions that content puts in
        // ClickEvent survive SetUpEvent, which clears just the ones added by code.
        r.add<UIButton>("UIButton")
            .field("scaleRate", &UIButton::scaleRate)
            .field("isFxz", &UIButton::isFxz)
            .field("ClickEvent", &UIButton::ClickEvent);
        r.add<DialogManager>("DialogManager").field("dialogParent", &DialogManager::dialogParent);
        // The two thresholds are registered next to the events, so swipe detection can be tuned in
        // content without a rebuild.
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
        // StartDynamicCamera and StopDynamicCamera of this type are registered as actions further
        // down. The small v in mainvirtualCamera is part of the registered name, so content has to
        // spell it the same way.
        r.add<CameraDynamicZoom>("CameraDynamicZoom")
            .field("mainCamera", &CameraDynamicZoom::mainCamera)
            .field("interactiveVirtualCamera", &CameraDynamicZoom::interactiveVirtualCamera)
            .field("mainvirtualCamera", &CameraDynamicZoom::mainvirtualCamera)
            .field("cameraTarget", &CameraDynamicZoom::cameraTarget)
            .field("hand", &CameraDynamicZoom::hand)
            .field("playAreaMin", &CameraDynamicZoom::playAreaMin)
            .field("playAreaSize", &CameraDynamicZoom::playAreaSize);
        // handTutTouch, hintHoldToChoose, handTutDrag and handTutSwipe are the objects
        // TutorialHints switches. A display may leave the touch hand or the swipe hint empty:
        // bookOpened and pageTurned test for that.
        r.add<UIGamePlay>("UIGamePlay")
            .field("settingBtn", &UIGamePlay::settingBtn)
            .field("winSlider", &UIGamePlay::winSlider)
            .field("greenBar", &UIGamePlay::greenBar)
            .field("coinText", &UIGamePlay::coinText)
            .field("winBtn", &UIGamePlay::winBtn)
            .field("imgTickBox", &UIGamePlay::imgTickBox)
            .field("sprGrayTick", &UIGamePlay::sprGrayTick)
            .field("sprNextLocked", &UIGamePlay::sprNextLocked)
            .field("sprGreenTick", &UIGamePlay::sprGreenTick)
            .field("heartFull", &UIGamePlay::heartFull)
            .field("handTutTouch", &UIGamePlay::handTutTouch)
            .field("hintHoldToChoose", &UIGamePlay::hintHoldToChoose)
            .field("handTutDrag", &UIGamePlay::handTutDrag)
            .field("handTutSwipe", &UIGamePlay::handTutSwipe)
            .field("remindTxt", &UIGamePlay::remindTxt);
        // The order of the lists matters. In diaryBoxes and keepsakes entry 0 is the left page and
        // entry 1 the right one. In assetBgs the entry for level n is n - 1, so level 1 takes the
        // first sprite, and inserting one in the middle shifts the backgrounds of all later
        // levels. The controller tests its handles before use, so a scene may leave out parts such
        // as the page buttons, the book or wideScaled.
        r.add<UIController>("UIController")
            .field("uIGamePlay", &UIController::uIGamePlay)
            .field("settingPopUp", &UIController::settingPopUp)
            .field("internetPopUp", &UIController::internetPopUp)
            .field("winPopUp", &UIController::winPopUp)
            .field("nextBtn", &UIController::nextBtn)
            .field("settingbtn", &UIController::settingbtn)
            .field("pageBackBtn", &UIController::pageBackBtn)
            .field("pageOnBtn", &UIController::pageOnBtn)
            .field("comingSoon", &UIController::comingSoon)
            .field("nextLabel", &UIController::nextLabel)
            .field("sprNext", &UIController::sprNext)
            .field("sprPlayAgain", &UIController::sprPlayAgain)
            .field("keepsakes", &UIController::keepsakes)
            .field("coinBox", &UIController::coinBox)
            .field("diaryExtras", &UIController::diaryExtras)
            .field("coinText", &UIController::coinText)
            .field("bg1", &UIController::bg1)
            .field("bg2", &UIController::bg2)
            .field("diaryBook", &UIController::diaryBook)
            .field("originDiaryPos", &UIController::originDiaryPos)
            .field("diaryBookPos", &UIController::diaryBookPos)
            .field("diaryBoxes", &UIController::diaryBoxes)
            .field("diaryBonePos", &UIController::diaryBonePos)
            .field("diaryMovePos", &UIController::diaryMovePos)
            .field("skediaryBook", &UIController::skediaryBook)
            .field("assetBgs", &UIController::assetBgs)
            .field("storyMovePos", &UIController::storyMovePos)
            .field("wideScaled", &UIController::wideScaled);
        r.add<DiaryBox>("DiaryBox")
            .field("diaryTxt", &DiaryBox::diaryTxt)
            .field("blueTick", &DiaryBox::blueTick)
            .field("greenTick", &DiaryBox::greenTick)
            .field("newLevelText", &DiaryBox::newLevelText)
            .field("btnBG", &DiaryBox::btnBG)
            .field("txtLevel", &DiaryBox::txtLevel);
        // The controller also reads wonLevel and coinIndex from this type when the diary opens
        // after a win. They are not registered here, because they hold the result of a play and
        // not something set in content.
        r.add<WinPopUp>("WinPopUp")
            .field("container", &WinPopUp::container)
            .field("adsBtn", &WinPopUp::adsBtn)
            .field("noTksBtn", &WinPopUp::noTksBtn)
            .field("coinPos", &WinPopUp::coinPos)
            .field("coinMovePos", &WinPopUp::coinMovePos)
            .field("coinSkel", &WinPopUp::coinSkel)
            .field("coinText", &WinPopUp::coinText)
            .field("rewardAmountLabel", &WinPopUp::rewardAmountLabel);
        // Music, haptic and audio each have a button, an image and a pair of on and off sprites.
        // Large text has a button and an image but no sprite pair, so a new switch has to follow
        // one pattern or the other.
        r.add<SettingPopUp>("SettingPopUp")
            .field("container", &SettingPopUp::container)
            .field("musicBtn", &SettingPopUp::musicBtn)
            .field("hapticBtn", &SettingPopUp::hapticBtn)
            .field("audioBtn", &SettingPopUp::audioBtn)
            .field("largeTextBtn", &SettingPopUp::largeTextBtn)
            .field("imgLargeText", &SettingPopUp::imgLargeText)
            .field("policyBtn", &SettingPopUp::policyBtn)
            .field("termBtn", &SettingPopUp::termBtn)
            .field("closeBtns", &SettingPopUp::closeBtns)
            .field("imgMusic", &SettingPopUp::imgMusic)
            .field("sprMusicOn", &SettingPopUp::sprMusicOn)
            .field("sprMusicOff", &SettingPopUp::sprMusicOff)
            .field("imgHaptic", &SettingPopUp::imgHaptic)
            .field("sprHapticOn", &SettingPopUp::sprHapticOn)
            .field("sprHapticOff", &SettingPopUp::sprHapticOff)
            .field("imgAudio", &SettingPopUp::imgAudio)
            .field("sprAudioOn", &SettingPopUp::sprAudioOn)
            .field("sprAudioOff", &SettingPopUp::sprAudioOff)
            .field("cheatBtn", &SettingPopUp::cheatBtn)
            .field("policyUrl", &SettingPopUp::policyUrl)
            .field("languageBtn", &SettingPopUp::languageBtn);
        // A table and a key together name one text, the same pair of arguments the controller
        // passes to Localization::find, as in "ui" and "boot_loading".
        r.add<LocalizedText>("LocalizedText").field("table", &LocalizedText::table).field("key", &LocalizedText::key);
        // A field name belongs to the type whose add it follows, so container can appear for
        // several popups without a clash.
        r.add<InternetPopUp>("InternetPopUp")
            .field("container", &InternetPopUp::container)
            .field("btnRetry", &InternetPopUp::btnRetry);
        // Registered by name alone: this type and TextSize offer no fields, so content can place
        // them but has nothing to set on them.
        r.add<VersionLabel>("VersionLabel");
        r.add<TextSize>("TextSize");
        r.add<Toast>("Toast").field("container", &Toast::container).field("label", &Toast::label);
        r.add<PhotoCamera>("PhotoCamera")
            .field("cameraBtn", &PhotoCamera::cameraBtn)
            .field("diaryBtn", &PhotoCamera::diaryBtn)
            .field("frame", &PhotoCamera::frame)
            .field("frameLine", &PhotoCamera::frameLine)
            .field("flash", &PhotoCamera::flash)
            .field("hideInPhoto", &PhotoCamera::hideInPhoto);
        r.add<DailyGiftPopUp>("DailyGiftPopUp")
            .field("container", &DailyGiftPopUp::container)
            .field("giftBtn", &DailyGiftPopUp::giftBtn)
            .field("claimBtn", &DailyGiftPopUp::claimBtn)
            .field("closeBtns", &DailyGiftPopUp::closeBtns)
            .field("dueMark", &DailyGiftPopUp::dueMark)
            .field("dayText", &DailyGiftPopUp::dayText)
            .field("rewardText", &DailyGiftPopUp::rewardText);
        // The fields are the inputs of the panel; its buttons reach the code through the three
        // CheatController actions registered below.
        r.add<CheatController>("CheatController")
            .field("levelField", &CheatController::levelField)
            .field("speedSlider", &CheatController::speedSlider)
            .field("adsToggle", &CheatController::adsToggle);

        // Every dialog, whatever its type, can be opened and closed from a button.
        // An authored button may play a clip: its click binds to the helper's OnClick.
        SceneActions::add<audio::AudioHelper>("OnClick", &audio::AudioHelper::OnClick);
        // Registered on the base Dialog<>, so a new popup derived from it needs no lines of its
        // own for these three. Operations particular to one popup, such as OnClickClaimX3Coin, are
        // registered on that popup's class.
        SceneActions::add<Dialog<>>("Open", &Dialog<>::Open);
        SceneActions::add<Dialog<>>("Close", &Dialog<>::Close);
        SceneActions::add<Dialog<>>("OnBackPressed", &Dialog<>::OnBackPressed);
        SceneActions::add<DialogManager>("ClearDialogs", &DialogManager::ClearDialogs);
        SceneActions::add<CameraDynamicZoom>("StartDynamicCamera", &CameraDynamicZoom::StartDynamicCamera);
        SceneActions::add<CameraDynamicZoom>("StopDynamicCamera", &CameraDynamicZoom::StopDynamicCamera);
        SceneActions::add<CheatController>("Spawn", &CheatController::Spawn);
        SceneActions::add<CheatController>("OnClickLoadLevel", &CheatController::OnClickLoadLevel);
        SceneActions::add<CheatController>("OnClickClose", &CheatController::OnClickClose);
        SceneActions::add<WinPopUp>("OnClickClaimX3Coin", &WinPopUp::OnClickClaimX3Coin);
        SceneActions::add<InternetPopUp>("TestPopUp", &InternetPopUp::TestPopUp);
        // The value itself is never used; the lambda returns one because a static needs something
        // to be initialised with.
        return true;
    }();
    (void)once;
}

}  // namespace ui
