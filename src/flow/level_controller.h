// One level's step sequencer, on the root of every level template: it builds the level's stages,
// dresses the character in the heroine's look, opens the cloth book and turns its pages, and
// carries the level from dressing to the next step.
#pragma once

#include <vector>

#include "core/records.h"
#include "platform/events.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/skeleton_view.h"

namespace dressing {
class CharacterController;
class ChangeClothCtrl;
}  // namespace dressing

namespace makeup {
class MakeupCtrl;
class UIMakeUp;
}  // namespace makeup

namespace flow {

class BookController;
class PageController;

class LevelController : public platform::ComponentOf<LevelController>,
                        public platform::PressHandler,
                        public platform::ReleaseHandler {
public:
    static constexpr int kClothItemLayer = 8;
    // The dressed character's move into the make-up stage.
    static constexpr float kZoomSeconds = 2;
    static constexpr float kZoomScale = 1.85f;

    bool isUseLocal = false;
    core::LevelInfo levelInfo;
    core::CharacterData levelCharData;
    std::vector<core::LevelStep> levelSteps;
    platform::Handle<dressing::CharacterController> characterController;
    platform::Handle<platform::Object> transLevelStep;
    float storyLocalTransform = 100;
    platform::Handle<dressing::ChangeClothCtrl> changeClothCtrl;
    platform::Handle<platform::Object> stgChangeCloth;
    platform::Handle<makeup::MakeupCtrl> makeupCtrl;
    platform::Handle<platform::Object> stgMakeUp;
    platform::Handle<platform::Object> storyStage;
    platform::Handle<platform::Object> bookParent;
    platform::Handle<BookController> bookController;
    std::vector<platform::Handle<platform::Object>> pages;
    bool isWin = false;
    bool isLose = false;
    platform::Vec3 startMousePos;
    platform::Vec3 lvlScale;
    bool blockLevel = false;
    int currentPageIndex = 0;
    bool isMovingHand = false;
    platform::Handle<makeup::UIMakeUp> m_UIMakeup;

    bool BlockLevel() const { return blockLevel; }
    // The book is built and shows its first pages, and the level takes input.
    bool bookIsOpen() const;
    void BlockLevel(bool value) { blockLevel = value; }

    void CallStart();
    void CallStartWithLocal();
    void CallStartAfterSelectMale();
    void StepChangeCloth();
    void NextMakeUp();
    void GetDataFromChangeCloth();
    void CallStartMakeUp();
    // The story stage comes later; for now it only takes the made-up look as the level's.
    platform::Routine NextStoryStage();
    void Win();
    void Lose();

    // The book.
    void CallBookController();
    void CallBookwithLocal();
    void ChangeTextThemeBookLeft(const PageController& _page, BookController& _book);
    void ChangeTextThemeBookRight(const PageController& _page, BookController& _book);
    void ChangePage(bool swipeRight);

    void OnStart() override;
    void OnPointerPress(const platform::PointerEvent& e) override;
    void OnPointerRelease(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "LevelController"; }

private:
    void buildPages(bool local);
    BookController* book() const;  // the book clone's, else the linked one
    bool pressOnClothItem_ = false;
};

}  // namespace flow
