/*
 * Shows and hides hint objects at set moments of play, on one of two targets fixed by the
 * constructor: the play display or a set of make-up handles. Which hint is showing is remembered
 * by the scene objects themselves, not here, so a TutorialHints can be made for one call and
 * dropped. The play methods return at once when display_ is null and the make-up methods when
 * isMakeup_ is false, so a call meant for the other kind has no effect.
 */
#include "ui/tutorial_hints.h"

#include "platform/scene/object.h"
#include "ui/ui_game_play.h"

namespace ui {

// The result holds a raw pointer to the display, so it must not outlive that display; ask for a
// new one at each moment.
TutorialHints TutorialHints::ofScene() {
    return TutorialHints(UIController::gamePlay());
}

void TutorialHints::displayOpened() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
    platform::setActive(d.handTutDrag, false);
    platform::setActive(d.handTutSwipe, false);
    platform::setActive(d.hintHoldToChoose, true);
}

void TutorialHints::displayClosed() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
    platform::setActive(d.hintHoldToChoose, false);
    platform::setActive(d.handTutDrag, false);
    platform::setActive(d.handTutSwipe, false);
}

// Hold-to-choose is left alone, so after displayOpened both hints show until firstPick. The cell's
// position is copied once: the hand does not follow a cell that moves later.
void TutorialHints::bookOpened(const platform::Object& firstCell) {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::Object* hand = d.handTutTouch.get();
    if (!hand) return;
    hand->setActive(true);
    hand->setPosition(firstCell.position());
}

void TutorialHints::firstPick() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
    platform::setActive(d.hintHoldToChoose, false);
    platform::setActive(d.handTutDrag, true);
}

// Turns the other three hints off itself, so the swipe hint stands alone even if firstPick was
// never called.
void TutorialHints::firstDrop() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
    platform::setActive(d.hintHoldToChoose, false);
    platform::setActive(d.handTutDrag, false);
    platform::setActive(d.handTutSwipe, true);
}

void TutorialHints::touchDone() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
}

void TutorialHints::pageTurned() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    // Only a display that has a swipe hint lets the drag hint go with it.
    if (!d.handTutSwipe) return;
    platform::setActive(d.handTutSwipe, false);
    platform::setActive(d.handTutDrag, false);
}

void TutorialHints::nextStage() {
    if (!display_) return;
    UIGamePlay& d = *display_;
    platform::setActive(d.handTutTouch, false);
    platform::setActive(d.handTutSwipe, false);
}

// The make-up step

void TutorialHints::makeupStarted() {
    if (!isMakeup_) return;
    platform::setActive(makeup_.handTutMascara, false);
    platform::setActive(makeup_.handTutDrag, false);
    platform::setActive(makeup_.handTutSwipe, false);
    platform::setActive(makeup_.hintHoldToChoose, true);
}

// Unlike bookOpened this does not place the hand, which appears where the scene has it.
void TutorialHints::kitOpened() {
    if (isMakeup_) platform::setActive(makeup_.handTutMascara, true);
}

void TutorialHints::kitTouched() {
    if (isMakeup_) platform::setActive(makeup_.handTutMascara, false);
}

void TutorialHints::firstPenPick() {
    if (!isMakeup_) return;
    platform::setActive(makeup_.handTutMascara, false);
    platform::setActive(makeup_.hintHoldToChoose, false);
    platform::setActive(makeup_.handTutDrag, true);
}

void TutorialHints::firstMakeupOn() {
    if (!isMakeup_) return;
    platform::setActive(makeup_.handTutMascara, false);
    platform::setActive(makeup_.hintHoldToChoose, false);
    platform::setActive(makeup_.handTutDrag, false);
    platform::setActive(makeup_.handTutSwipe, true);
}

void TutorialHints::kitPageTurned() {
    if (isMakeup_) platform::setActive(makeup_.handTutSwipe, false);
}

}  // namespace ui
