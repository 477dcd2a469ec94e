// The play scene's controller: loads a level's template under the level band and starts it,
// knows which step runs, declares the win and moves the saved level counter on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/records.h"
#include "core/singleton.h"
#include "platform/handle.h"
#include "platform/skeleton_view.h"
#include "platform/template_asset.h"

namespace dressing {
class SlotDrop;
class ZoomInZoomOut;
}  // namespace dressing

namespace flow {

class LevelController;

class GameController : public platform::ComponentOf<GameController, core::Singleton<GameController>> {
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

    // The win popup comes with the story stage; until then a win only logs.
    static inline std::function<void()> openWinPopUp;

    void LoadLevel(int _id);
    void DestroyLevel();
    void ResetLevelParentTransform();
    void SetLevelParentTransform();
    void NextLevelData();
    void DoWin();
    void DoLose();
    float CurrentScreenAspect() const;
    static float Round(float value, int digits);
    platform::Routine Action_SetPickChar(platform::Handle<platform::Object> pos);

    void OnStart() override;
    const char* typeName() const override { return "GameController"; }
};

}  // namespace flow
