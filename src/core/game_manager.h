// The long-lived owner of the game's data: the level catalogue, the saved looks and unlocks, the
// remote configuration records and the advertisement clocks. Created in the boot scene; lives for
// the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/module.h"
#include "core/singleton.h"
#include "platform/scene/object.h"

namespace core {

class GameManager : public platform::ComponentOf<GameManager, Singleton<GameManager>> {
public:
    // The catalogue asset. The manager edits it in place (authoring), as every holder of the asset
    // shares one catalogue. A level's pages are read when it is played (GameController::LoadLevel).
    platform::AssetRef<LevelsModel> levelsModel;
    platform::AssetRef<ConfigsModel> configsModel;
    RemoteConfigs remoteConfigs;
    DataConfigRemote m_DataConfigRemote;
    DataConfigRemoteUpdate m_dataConfigRemoteUpdate;
    core::SavedCharacterData SavedCharacterData;
    ClothUnlockData clothUnlockData;
    std::vector<ClothData> defaultClothData;
    std::vector<platform::Handle<platform::Object>> list_Levels;
    float lastInterAdsTime = 0;
    float lastRewardedAdsTime = 0;

    // The catalogue's own list: a change through either is seen through the other.
    std::vector<LevelInfo>& levelInfos();

    // The pathName of the level numbered `lv`; nullptr when the catalogue has no such level.
    const std::string* GetPathLevel(int lv);
    // The level numbered `lv`, else the catalogue's first; nullptr only for an empty catalogue.
    LevelInfo* GetLevelInfo(int lv);
    int levelCount() { return int(levelInfos().size()); }

    void LoadDataRemoteConfig(const std::string& data);
    // Stops every tween and loads the play scene. Without a level, the current level must exist.
    void LoadLevel(const LevelInfo* level);
    void RemoteJson() const;
    // Authoring: 99 fresh levels numbered 1 to 99.
    void GenerateLevel();

    void OnStart() override;
    const char* typeName() const override { return "GameManager"; }

private:
    LevelsModel& model();
    std::vector<LevelInfo> none_;  // the catalogue when no asset is linked
};

}  // namespace core
