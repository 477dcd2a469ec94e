/*
 * Finds levels in the linked catalogue, restores the saved looks and unlocks at start, takes in
 * remote configuration text and switches to the play scene. Lookups, the level count and the
 * authoring fill all work on the one list that levelInfos() returns, so a change there shows in
 * each of them. OnStart checks the stored counters against that list, so the catalogue has to be
 * linked before it runs.
 */
#include "core/game_manager.h"

#include <cstdio>

#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"

namespace core {

LevelsModel& GameManager::model() {
    // The link gives read-only access, and the cast is what allows editing the shared asset in
    // place. The link is dereferenced unchecked, so test levelsModel first, as levelInfos() does.
    return const_cast<LevelsModel&>(*levelsModel);
}

std::vector<LevelInfo>& GameManager::levelInfos() {
    // With no asset linked the caller gets the manager's own none_; GenerateLevel() then fills
    // none_, and later lookups search it.
    return levelsModel ? model().levelInfos : none_;
}

void GameManager::OnStart() {
    if (!levelsModel) platform::logError("GameManager: no level catalogue linked");
    // Without a catalogue the count is 0, which leaves the stored level with no upper bound.
    Module::CheckStoredValues(levelCount());
    SavedCharacterData.LoadData();
    clothUnlockData.LoadData();
    // An unfinished first run starts again from the heroine choice.
    if (Module::isFirstOpen()) SavedCharacterData.characterData.clear();
}

// The pointer reaches into the list, so it holds only until levels are added or cleared.
const std::string* GameManager::GetPathLevel(int lv) {
    for (const LevelInfo& l : levelInfos())
        if (l.level == lv) return &l.pathName;
    return nullptr;
}

LevelInfo* GameManager::GetLevelInfo(int lv) {
    auto& list = levelInfos();
    for (LevelInfo& l : list)
        if (l.level == lv) return &l;
    return list.empty() ? nullptr : &list.front();
}

namespace {
// Sizes and key names only: the configuration holds keys (the purchase key) that must not reach a log.
std::string outline(const platform::Json& json) {
    std::string keys;
    if (json.is_object())
        for (auto it = json.begin(); it != json.end(); ++it) keys += (keys.empty() ? "" : ", ") + it.key();
    return "keys: " + (keys.empty() ? std::string("none") : keys);
}
}  // namespace

void GameManager::LoadDataRemoteConfig(const std::string& data) {
    // Read before the first fetch is active, the configuration is still empty: nothing to read.
    if (data.empty()) return platform::logInfo("remote configuration: none active yet");
    const bool read = platform::overwriteFromText(remoteConfigs, data, "remote configuration");
    std::string why;
    const std::optional<platform::Json> json = platform::parseJson(data, why);
    platform::logInfo("remote configuration " + std::string(read ? "read" : "not read") + ": " +
                      std::to_string(data.size()) + " bytes; " + (json ? outline(*json) : "not JSON"));
}

void GameManager::LoadLevel(const LevelInfo* level) {
    if (!level) {
        bool found = false;
        for (const LevelInfo& l : levelInfos()) found = found || l.level == Module::currentLevel();
        if (!found)
            return platform::logError("GameManager: no level " + std::to_string(Module::currentLevel()));
    }
    engine().tweens().killAll();
    Module::LoadSence(SCENE_TYPE::GAMEPLAY);
}

void GameManager::RemoteJson() const {
    const platform::Json json = platform::toJson(m_DataConfigRemote);
    platform::logInfo("remote data configuration: " + std::to_string(json.dump().size()) + " bytes; " +
                      outline(json));
}

void GameManager::GenerateLevel() {
    auto& list = levelInfos();
    list.clear();
    for (int n = 1; n <= 99; ++n) {
        // Room for two digits and the terminator: 7 gives "07" and the path "Level 07", and 99 is
        // the last number that fits.
        char id[3];
        std::snprintf(id, sizeof id, "%02d", n);
        LevelInfo level;
        level.id = id;
        level.pathName = std::string("Level ") + id;
        level.level = n;
        list.push_back(std::move(level));
    }
}

}  // namespace core
