// One level's step sequencer, on the root of every level template: it builds the level's stages,
// dresses the character in the heroine's look, opens the cloth book and turns its pages, and
// carries the level from dressing to the next step.
#pragma once

#include <vector>

#include "core/records.h"
#include "makeup/makeup_ports.h"
#include "platform/scene/events.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/time/routine.h"
#include "platform/scene/skeleton_view.h"

namespace dressing {
class CharacterController;
class ChangeClothCtrl;
}  // namespace dressing

namespace makeup {
class MakeupCtrl;
class UIMakeUp;
}  // namespace makeup

namespace stories {
class StoryController;
}

namespace flow {

class BookController;
class PageController;

class LevelController : public platform::ComponentOf<LevelController>,
                        public platform::PressHandler,
                        public platform::ReleaseHandler,
                        public makeup::HandCarry {
public:
    static constexpr int kClothItemLayer = 8;
    // The dressed character's move into the make-up stage.
    static constexpr float kZoomSeconds = 2;
    static constexpr float kZoomScale = 1.85f;
    // The carry into the story stage.
    static constexpr double kSubCharactersAfter = 0.1;
    static constexpr float kCarriedScale = 0.355f;
    static constexpr float kMadeUpCarriedY = 200;
    static constexpr int kCarriedSortOrder = 5;
    static constexpr float kStoryZoom = 2;
    static constexpr float kStoryEntryX = 800;
    static constexpr float kDressedStoryDrop = 80;
    // The story's steps.
    static constexpr double kStepPause = 0.5;
    // On screens this wide or wider the story picture rests above the diary anchor, a little smaller.
    static constexpr float kTabletAspect = 0.8f;
    static constexpr float kTabletStoryScale = 0.9f;
    static constexpr float kTabletStoryRise = 200;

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
    platform::Handle<stories::StoryController> storyController;
    platform::Handle<platform::SkeletonView> storySkel;
    platform::Handle<platform::Object> storyStage;
    platform::Handle<platform::Object> storyMovePos;
    platform::Handle<platform::Object> char1Pos;
    platform::Handle<platform::Object> char2Pos;
    platform::Handle<platform::Object> handMovePos;
    std::vector<platform::Handle<platform::Object>> showStoryObjs;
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
    // The story step playing now: -1 before the story begins, the step count once it has played.
    int storyStepIndex = -1;

    // The heroine the book dresses: the dressing stage's, which is the level's character except in a
    // level that starts with the partner pick (there the level's character is the partner).
    dressing::CharacterController* dressedHeroine() const;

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
    // The heroine is carried into the story stage, which then plays its steps (StoryStageStory) and
    // ends in the win.
    platform::Routine NextStoryStage();
    platform::Routine StoryStageStory();
    void Win();
    void Lose();

    // The book.
    void CallBookController();
    void CallBookwithLocal();
    void ChangeTextThemeBookLeft(const PageController& _page, BookController& _book);
    void ChangeTextThemeBookRight(const PageController& _page, BookController& _book);
    void ChangePage(bool swipeRight);
    // A swipe across the book: the page turns in the dressing step only.
    void SwipePage(bool swipeRight);

    bool carrying() const override { return isMovingHand; }
    void setCarrying(bool moving) override { isMovingHand = moving; }

    void OnStart() override;
    void OnPointerPress(const platform::PointerEvent& e) override;
    void OnPointerRelease(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "LevelController"; }

private:
    void carryIntoStory(platform::Handle<dressing::CharacterController> heroine, bool dressingPath);
    void enterPicture(platform::Handle<dressing::CharacterController> heroine, bool dressingPath);
    void settleOnPicture(bool dressingPath);
    void beginStory();
    dressing::CharacterController* heroineInStory() const;
    static void sortAbove(platform::Object& figure);
    void flyToDiary(stories::StoryController& story);
    void buildPages(bool local);
    BookController* book() const;  // the book clone's, else the linked one
    bool pressOnClothItem_ = false;
};

}  // namespace flow
