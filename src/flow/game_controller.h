// The play scene's controller: loads a level's template under the level band and starts it,
// knows which step runs, declares the win and moves the saved level counter on.
#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/records.h"
#include "core/singleton.h"
#include "dressing/dressing_ports.h"
#include "makeup/makeup_ports.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"
#include "platform/content/template_asset.h"
#include "stories/story_ports.h"
#include "ui/photo_ports.h"
#include "ui/ui_ports.h"
#include "ui/win_ports.h"

namespace dressing {
class SlotDrop;
class ZoomInZoomOut;
}  // namespace dressing

namespace flow {

class LevelController;

// It offers the running level to the layers below it: to the character's slots and the book's cells
// (dressing::LevelState), to the display (ui::PlayFlow), to the make-up step (makeup::LevelBlock),
// to the story stage (stories::StoryLevel), the level just won to the win popup and the diary
// (ui::WonLevel), and the level's pieces to the camera (ui::PhotoScene).
class GameController : public platform::ComponentOf<GameController, core::Singleton<GameController>>,
                       public dressing::LevelState,
                       public ui::PlayFlow,
                       public makeup::LevelBlock,
                       public stories::StoryLevel,
                       public ui::WonLevel,
                       public ui::PhotoScene {
public:
    static constexpr const char* levelPath = "Levels/Level_";
    // The level band's height in layout units.
    static constexpr float kLevelBandHeight = 1920;

    core::TYPE_GAME typeGame = core::TYPE_GAME::BASE;
    core::GameState currentState = core::GameState::Menu;
    platform::Handle<LevelController> currentLevel;
    platform::Handle<platform::Object> levelParent;
    platform::Handle<platform::Object> currentLevelPrefab;
    int currentLevelID = 1;
    platform::AssetRef<platform::Template> stepChangeCloth;
    platform::AssetRef<platform::Template> stepMakeUp;
    platform::Handle<platform::Object> itemDrag;
    platform::Handle<platform::Object> pointHander;
    platform::Handle<platform::Object> pointSub;
    platform::Handle<platform::Object> contentHander;
    platform::Handle<platform::SkeletonView> spineHander;
    platform::Handle<dressing::ZoomInZoomOut> zoomInZoomOut;
    std::vector<platform::Handle<dressing::SlotDrop>> slotDrops;
    core::LevelInfo level;

    void LoadLevel(int _id) override;
    void DestroyLevel();
    void ResetLevelParentTransform();
    void SetLevelParentTransform();
    void NextLevelData();
    void DoWin();
    void DoLose();
    float CurrentScreenAspect() const;
    static float Round(float value, int digits);
    platform::Routine Action_SetPickChar(platform::Handle<platform::Object> pos);

    // dressing::LevelState
    bool levelWon() const override;
    bool makeupStep() const override { return typeGame == core::TYPE_GAME::MAKEUP; }
    dressing::CharacterController* levelCharacter() const override;
    bool inRunningLevel(const dressing::CharacterController& figure) const override;
    bool faceDirtUsed() const override;
    void cellShown(dressing::SlotDrop& cell) override;
    void cellHidden(dressing::SlotDrop& cell) override;
    void pageSwiped(bool swipeRight) override;
    // ui::PhotoScene
    bool onLastStoryPicture() const override;
    void stepAsideForPhoto(bool aside) override;
    // ui::PlayFlow
    const core::LevelInfo* runningLevel() const override { return &level; }
    platform::Routine nextStage() override;
    void displayOpened() override;
    void letGoOfCarriedItem() override;
    // makeup::LevelBlock
    bool levelBlocked() const override;
    void setLevelBlocked(bool blocked) override;
    // ui::WonLevel
    int wonLevelNumber() const override { return currentLevelID; }
    platform::Object* storyPicture() const override;
    platform::Routine handTakesStory() override;
    void storyLanded() override;

    const core::LevelInfo* storyLevelInfo() const override { return &level; }
    const core::CharacterData* storyOutfit() const override;
    platform::SkeletonView* storySkeleton() const override;
    stories::StoryController* storyStage() const override;
    dressing::CharacterController* madeUpCharacter() const override;
    makeup::HandCarry* storyCarry() override;
    void setStoryWon() override;
    std::vector<core::StoryStep> startEmbeddedLevel(platform::Object& levelObject) override;

    void InitAwake() override;
    void OnStart() override;
    const char* typeName() const override { return "GameController"; }

private:
    std::vector<platform::Vec3> photoScales_;  // of the pieces stepped aside for a photo
};

}  // namespace flow
