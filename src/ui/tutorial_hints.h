// The tutorial hints of the play screen (the display's handTutTouch, hintHoldToChoose,
// handTutDrag and handTutSwipe), switched from this one place: each moment of play that changes
// them is one call here, whoever notices the moment. Without a display nothing happens.
#pragma once

namespace platform {
class Object;
}

namespace ui {

class UIGamePlay;

class TutorialHints {
public:
    explicit TutorialHints(UIGamePlay* display) : display_(display) {}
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

private:
    UIGamePlay* display_;
};

}  // namespace ui
