/*
 * Runs the make-up display: it places the kit for the screen's shape, shows progress, turns the
 * tool pages and ends the step. Activation wires the buttons and keeps swipes off; ShowMakeupKit()
 * then slides the kit in, and IOpenKit() shows the first page and allows swipes. A swipe changes
 * idxPage and starts ITurnPage(), which hides the pages, plays the turn and activates the page
 * idxPage names. That activation tells MakeupCtrl which kind of tool is on offer. Callbacks hold
 * handles, so they do nothing once the display is gone.
 */
#include "makeup/ui_makeup.h"
#include "audio/sound_manager.h"

#include <string>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "platform/services/analytics.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/input.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "ui/setting_popup.h"
#include "ui/ui_controller.h"
#include "ui/ui_ports.h"

namespace makeup {

using platform::Handle;
using platform::Vec3;

namespace {

// No hand counts as a free hand.
bool handBusy() {
    const HandCtrl* hand = HandCtrl::Instance.get();
    return hand && hand->isDraging();
}

// Raises `o`'s local y by `dy` and puts it in the canvas plane.
void raise(platform::Object* o, float dy) {
    if (!o) return;
    Vec3 at = o->localPosition();
    at.y += dy;
    at.z = 0;
    o->setLocalPosition(at);
}

// An empty handle gives null, which raise() and the callers here test for, so an unassigned button
// is passed over.
platform::Object* objectOf(const Handle<ui::UIButton>& button) {
    return button ? &button->object() : nullptr;
}

}  // namespace

// Pages

void KitPage::OnActivate() {
    if (MakeupCtrl* step = MakeupCtrl::Instance.get()) step->typeMakeupCurrent = typeMakeup;
}

void Page_Lipstick::OnActivate() {
    // This override replaces the base version, so the base is called to keep the step's current
    // make-up type up to date.
    KitPage::OnActivate();
    const Handle<Page_Lipstick> self(this);
    subscription_ = core::Module::Event_BaselipClick.add([self](BaseLip& clicked) {
        if (!self) return;
        for (const auto& stand : self->baseLips) {
            BaseLip* base = stand.get();
            if (!base) continue;
            // The clicked stand gives its lipstick to the hand; each other stand takes its own
            // back and closes, so one choice undoes the last.
            base == &clicked ? base->Action_SelectLip() : base->Action_ReturnBase();
        }
    });
}

void Page_Lipstick::OnDeactivate() {
    // Drops the caps at once, so the page does not come back with one still raised. The base
    // override did this and is replaced here.
    ClosePage();
    core::Module::Event_BaselipClick.remove(subscription_);
    subscription_ = 0;
}

void Page_Lipstick::OpenPage() {
    // The index is zero-based, so the third stand is the one raised; with fewer than three none
    // is. ITurnPage() calls this after a turn, while IOpenKit() only activates the first page.
    for (std::size_t i = 0; i < baseLips.size(); ++i)
        if (BaseLip* base = baseLips[i].get()) i == kInvitingStand ? base->Open_SelectLip() : base->Action_Reset();
}

void Page_Lipstick::ClosePage() {
    for (const auto& stand : baseLips)
        if (BaseLip* base = stand.get()) base->Action_Reset();
}

// Swipes

void SwipePage::OnDragBegin(const platform::PointerEvent& e) {
    // Measured from where the press went down, so the movement made before the drag was recognised
    // counts too.
    startPos = e.pressPosition;
}

void SwipePage::OnDragEnd(const platform::PointerEvent& e) {
    if (handBusy()) return;
    endPos = e.position;
    // Length is taken in both axes but direction from x alone. From (300, 200) to (180, 260) is
    // about 134 units with dx = -120, so it counts as a swipe left. A purely vertical drag has dx
    // = 0 and fires neither event.
    if (platform::distance(startPos, endPos) <= kMinSwipe) return;
    const float dx = endPos.x - startPos.x;
    if (dx > 0) eventSwipeRight();
    if (dx < 0) eventSwipeLeft();
}

// The display

ui::TutorialHints UIMakeUp::hints() const {
    return ui::TutorialHints(ui::MakeupHints{handTutMascara, handTutDrag, handTutSwipe, hintHoldToChoose});
}

void UIMakeUp::OnActivate() {
    CallStart();
    if (platform::Slider* slider = sliderWin.get()) slider->setValue(0);
    const Handle<UIMakeUp> self(this);
    if (ui::UIButton* button = settingBtn.get())
        button->SetUpEvent([self] {
            if (self) self->OpenSetting();
        });
    subscription_ = core::Module::Event_EndProcess.add([self](int value) {
        if (self) self->Module_Event_EndProcess(value);
    });
    timeStamp = engine().time().realTime;
}

void UIMakeUp::OnDeactivate() {
    core::Module::Event_EndProcess.remove(subscription_);
    subscription_ = 0;
}

void UIMakeUp::OnTick() {
    // Holds back for half a second after activation; from then on each tick with the pointer held
    // reports a touch to the hints.
    if (engine().input().pointerHeld() && engine().time().realTime - timeStamp > 0.5) hints().kitTouched();
}

// `a` is the camera's aspect, width over height: a 1080 by 1920 screen gives 0.5625 and takes the
// first branch, a 3:4 one gives 0.75 and takes the third. The tests run upwards, so each branch
// relies on the ones before it having failed. Without a camera CallStart() passes 0, which also
// lands in the first.
void UIMakeUp::layOut(float a) {
    platform::Object* kit = uIMakeUpKit.get();
    if (!kit) return;
    if (a < 0.6f) {
        kit->setLocalPosition({0, -910, 0});
    } else if (a < 0.66f) {
        kit->setLocalPosition({0, -810, 0});
        kit->setLocalScale(Vec3::one() * 0.9f);
    } else if (a <= 0.76f) {
        kit->setLocalPosition({0, -860, 0});
    } else if (a < 0.8f) {
        kit->setLocalPosition({0, -910, 0});
    } else {
        kit->setLocalPosition({0, -600, 0});
        const MakeupCtrl* step = MakeupCtrl::Instance.get();
        raise(step && step->m_Character ? &step->m_Character->object() : nullptr, 50);
        raise(objectOf(btnCream), 50);
        raise(objectOf(btnClean), 130);
        raise(tickBox.get(), 275);
        raise(sliderWin ? &sliderWin->object() : nullptr, 100);
    }
}

void UIMakeUp::CallStart() {
    const platform::Camera* camera = engine().mainCamera();
    layOut(camera ? camera->aspect() : 0);
    if (HandCtrl* hand = HandCtrl::Instance.get()) {
        hand->isShowFirstTimePickPen = true;
        hand->isShowFirstTimeMascara = true;
    }
    hints().makeupStarted();
    const Handle<UIMakeUp> self(this);
    if (ui::UIButton* tick = btnTickBox.get())
        tick->SetUpEvent([self] {
            if (self) self->Action_btnTickbox();
        });
    if (SwipePage* swipes = swipePage.get()) {
        // Deactivation does not remove these two listeners, so they are added once only; a second
        // pair would make one swipe turn two pages.
        if (!swipesBound_) {
            swipes->eventSwipeRight.add([self] {
                if (self) self->Action_PrevPage();
            });
            swipes->eventSwipeLeft.add([self] {
                if (self) self->Action_NextPage();
            });
            swipesBound_ = true;
        }
        // The kit is closed until the face is clean.
        swipes->setEnabled(false);
    }
}

void UIMakeUp::Module_Event_EndProcess(int _value) {
    if (platform::Slider* slider = sliderWin.get()) engine().tweens().sliderValue(*slider, float(_value), 1);
    // Worked out afresh on each report: 2 hides the tick, 3 shows it, and a fall back below 3
    // hides it again.
    const bool passed = _value >= kScoreToPass;
    if (platform::Object* tick = objectOf(btnTickBox)) tick->setActive(passed);
    platform::setActive(greenProgressLayer, passed);
}

void UIMakeUp::ShowMakeupKit() {
    platform::SkeletonView* kit = animPage.get();
    if (!kit) return;
    const Handle<UIMakeUp> self(this);
    engine().tweens().localMoveX(kit->object(), 0, kKitSlideSeconds).onComplete([self] {
        // The display may have been hidden during the slide, so the opening starts only if it is
        // still active.
        if (self && self->object().activeInHierarchy()) self->startRoutine(self->IOpenKit());
    });
}

platform::Routine UIMakeUp::IOpenKit() {
    co_await platform::nextFrame();
    // The handle is looked up again after each wait, since the view may have gone in the meantime.
    if (platform::SkeletonView* kit = animPage.get()) kit->setAnimation(0, "First_page", false);
    co_await platform::waitSeconds(kPageTurnSeconds);
    hints().kitOpened();
    if (platform::SkeletonView* kit = animPage.get()) kit->setAnimation(0, "Idle2", false);
    if (!pageMakeups.empty() && pageMakeups.front()) pageMakeups.front()->object().setActive(true);
    if (SwipePage* swipes = swipePage.get()) swipes->setEnabled(true);
}

platform::Routine UIMakeUp::ITurnPage(const char* animation) {
    co_await platform::nextFrame();
    // Hiding a page runs its OnDeactivate, which closes it before the turn is drawn.
    for (const auto& page : pageMakeups)
        if (page) page->object().setActive(false);
    co_await platform::nextFrame();
    if (platform::SkeletonView* kit = animPage.get()) kit->setAnimation(0, animation, false);
    hints().kitPageTurned();
    co_await platform::waitSeconds(kPageTurnSeconds);
    if (platform::SkeletonView* kit = animPage.get()) kit->setAnimation(0, "Idle2", false);
    // idxPage is read after the wait, not when the turn began: two quick swipes from page 0 leave
    // it at 2, and both turns then show page 2. The range test also covers an empty kit, where
    // Action_NextPage() leaves -1.
    if (idxPage >= 0 && idxPage < int(pageMakeups.size()))
        if (KitPage* page = pageMakeups[std::size_t(idxPage)].get()) {
            page->object().setActive(true);
            page->OpenPage();
        }
}

void UIMakeUp::CallSwipeHint() {
    hints().firstMakeupOn();
}

void UIMakeUp::Action_btnTickbox() {
    if (handBusy()) {
        // Not while a tool is in the hand: the tick shakes its head, so the tap is seen to count.
        if (platform::Object* tick = objectOf(btnTickBox)) {
            engine().tweens().kill(*tick, true);  // a shake already going ends where it began
            tick->setLocalEulerAngles({0, 0, 0});
            engine().tweens().punchRotation(*tick, {0, 0, kRefusedShakeDegrees}, kRefusedShakeSeconds, 10, 1);
        }
        return;
    }
    audio::playEffect(&audio::SoundManager::tick);
    const Handle<UIMakeUp> self(this);
    // The step moves on inside the callback, not at the tap, and a display that has gone by then
    // does nothing.
    ui::showInterstitialAtPosition(core::InterstitialPosition::NextButtonClick, [self] {
        if (!self) return;
        if (ui::PlayFlow* game = ui::PlayFlow::port.get())
            self->startRoutine(game->nextStage());
        else
            platform::logWarning("UIMakeUp: no level is running to move on from");
        platform::Analytics::current().logEvent("complete_makeup_" + std::to_string(core::Module::currentLevel()));
    });
}

void UIMakeUp::Action_NextPage() {
    ++idxPage;
    if (idxPage < int(pageMakeups.size())) {
        startRoutine(ITurnPage("Mid_page"));
        return;
    }
    // Past the last page the index is put back and no turn is played: with four pages, 3 becomes 4
    // and returns to 3.
    idxPage = int(pageMakeups.size()) - 1;
}

void UIMakeUp::Action_PrevPage() {
    --idxPage;
    if (idxPage >= 0) {
        startRoutine(ITurnPage("Mid_page1"));
        return;
    }
    idxPage = 0;
}

void UIMakeUp::OpenSetting() {
    if (handBusy()) return;
    // Without a controller or popup nothing opens, yet the click is still logged.
    if (ui::UIController* root = ui::UIController::Instance.get())
        if (ui::SettingPopUp* popup = root->settingPopUp.get()) popup->OnOpen();
    ui::logClickSetting();
}

}  // namespace makeup
