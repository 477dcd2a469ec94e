// The tutorial hints of the play screen (the display's handTutTouch, hintHoldToChoose,
// handTutDrag and handTutSwipe) and of the make-up display (its pointing hand, drag, swipe and
// hold-to-choose hints), switched from this one place: each moment of play that changes them is
// one call here, whoever notices the moment. Without a display nothing happens.
#pragma once

#include "platform/util/handle.h"

namespace platform {
class Object;
}

namespace ui {

class UIGamePlay;

// The make-up display's hints; the display above this layer hands them over.
struct MakeupHints {
    platform::Handle<platform::Object> handTutMascara;  // a hand pointing at the kit
    platform::Handle<platform::Object> handTutDrag;
    platform::Handle<platform::Object> handTutSwipe;
    platform::Handle<platform::Object> hintHoldToChoose;
};

class TutorialHints {
public:
    explicit TutorialHints(UIGamePlay* display) : display_(display) {}
    explicit TutorialHints(MakeupHints makeup) : display_(nullptr), makeup_(makeup), isMakeup_(true) {}
    // The hints of the play scene's display.
    static TutorialHints ofScene();

    void displayOpened();               // hold-to-choose only
    void displayClosed();               // none
    void bookOpened(const platform::Object& firstCell);  // the touch hand points at the first item
    void firstPick();                   // the drag hint replaces touch and hold-to-choose
    void firstDrop();                   // then the swipe hint alone
    void touchDone();                    // the touch hint has done its job
    void pageTurned();                  // the swipe and drag hints have done theirs
    void nextStage();                   // leaving the step: touch and swipe go

    // The make-up step
    void makeupStarted();   // hold-to-choose only
    void kitOpened();       // the hand points at the kit
    void kitTouched();      // the pointing hand has done its job
    void firstPenPick();    // the drag hint replaces the pointing hand and hold-to-choose
    void firstMakeupOn();   // then the swipe hint alone
    void kitPageTurned();   // the swipe hint has done its job

private:
    UIGamePlay* display_;
    MakeupHints makeup_;
    bool isMakeup_ = false;
};

}  // namespace ui
