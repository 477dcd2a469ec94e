// The authored data assets: the level catalogue (LevelsModel) and the authors' asset lookup
// (ConfigsModel). Both are JSON with their links written as resource paths:
//
//   ScriptableObject/LevelsModel.levels.json
//     {"levelInfos": [LevelInfo, ...], "levelPrefabs": ["Levels/Level_01", ...],
//      "pageControllers": [...], "scenes": [...]}
//   ScriptableObject/ConfigsModel.configs.json
//     {"sprDefault": "...", "sprBodies": ["_Icons/01.Character/01.body/body1", ...], ...,
//      "pageControllers": [...], "sprBgDiaries": [...]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/assets/resources.h"
#include "platform/assets/skeleton_asset.h"

namespace core {

using TemplateRef = platform::AssetRef<platform::Template>;
using SpriteRef = platform::AssetRef<platform::Sprite>;

// A page template's name: the name of its root object.
std::string templateName(const platform::Template& page);

class LevelsModel : public platform::Asset {
public:
    std::vector<LevelInfo> levelInfos;
    // Resource paths, not loaded: the game loads a level's template when it plays it, and the
    // catalogue's content check loads each to report what is wrong with it.
    std::vector<std::string> levelPrefabs;
    // Authored links (none are shipped); the game finds pages by name under kPageFolder.
    std::vector<TemplateRef> pageControllers;
    std::vector<platform::AssetRef<platform::SkeletonAsset>> scenes;

    // Where the book's page templates are.
    static constexpr const char* kPageFolder = "book/ClothPage";

    // The level's page templates by its pageDatas, loaded now with their art: for each name, the
    // first template under kPageFolder (by resource path) of that name; a name without one is left
    // out. A level's pages are read when it is played, so only the pages in play are held.
    void GetPageControllers(platform::Resources& resources, LevelInfo& level) const;
    // The resource path of the first page template of that name; empty when there is none. Reads
    // the pages' records alone, never their art.
    std::string pagePath(platform::Resources& resources, const std::string& name) const;
    // The lowest level number whose book shows the page of that name; 0 when no level does. A
    // browser fetches a page's art with that level's files.
    int firstLevelShowing(const std::string& name) const;
    // Authoring: every template under "Levels/".
    void GenerateLevelPrefab(platform::Resources& resources);
    // Loads each linked level template and reports the missing ones and the problems inside.
    void checkLevelPrefabs(platform::Resources& resources, platform::ContentErrors& errors) const;
    // Authoring: exports the catalogue asset as JSON into the data folder.
    static bool SaveDBLevelModels(platform::Resources& resources);

    platform::Json toJson() const;
    static std::shared_ptr<LevelsModel> fromJson(const platform::Json& json, platform::Resources& resources,
                                                 const std::string& file, platform::ContentErrors& errors);

private:
    std::string file_;  // the file it was read from, which its problems name
};

class ConfigsModel : public platform::Asset {
public:
    SpriteRef sprDefault;
    std::vector<SpriteRef> sprBodies, sprHairs, sprEyes, sprPupils, sprMouths, sprCoats, sprEarings,
        sprNeckLaces, sprDress, sprSkirts, sprShirts, sprShoes, sprDirties, sprMascaras;
    std::vector<TemplateRef> pageControllers;
    std::vector<SpriteRef> sprBgDiaries;

    // Authoring: each sprite list reloaded from its folder under "_Icons/01.Character/".
    void GetSpr_SlotItems(platform::Resources& resources);
    // The sprite named `name` in the list of the cloth type; none for None, Mascara and Contouring.
    SpriteRef GetSpr_Items(const std::string& name, CharacterCloth cloth) const;
    TemplateRef CurrentPage(const std::string& id) const;
    // Authoring: every template under "book/ClothPage/".
    void GeneratePageController(platform::Resources& resources);
    std::vector<std::string> Name() const;
    // The diary background named `id`, else the first one (none when the list is empty).
    SpriteRef GetSpr_BgDiaries(const std::string& id) const;

    platform::Json toJson() const;
    static std::shared_ptr<ConfigsModel> fromJson(const platform::Json& json, platform::Resources& resources,
                                                  const std::string& file, platform::ContentErrors& errors);

private:
    struct SpriteFolder {
        std::vector<SpriteRef> ConfigsModel::*list;
        const char* key;
        const char* folder;
    };
    static const std::vector<SpriteFolder>& folders();
};

// The catalogue's file helpers.
class DataManager {
public:
    static inline const std::string path_DBtxtLevel = "/Resources/GameSaved/LevelConfigs.txt";
    static inline const std::string path_DBmodelLevel = "ScriptableObject/LevelsModel";

    static std::shared_ptr<const core::LevelsModel> LevelsModel(platform::Resources& resources);
    static bool SaveDB_Level(const core::LevelsModel& model);
    // Writes the JSON text as one line into the data folder + `path` (and to the log). The file is
    // closed whatever happens; false when it could not be written.
    static bool SaveDB(const std::string& path, const platform::Json& json);
};

void registerCatalogueKinds();

}  // namespace core

namespace platform {
template <>
struct AssetKind<core::LevelsModel> {
    static constexpr std::string_view name = "level catalogue";
    static constexpr std::string_view extensions[] = {".levels.json"};
    static std::shared_ptr<core::LevelsModel> load(Resources&, const std::filesystem::path& file,
                                                   const std::string& path, ContentErrors& errors);
};
template <>
struct AssetKind<core::ConfigsModel> {
    static constexpr std::string_view name = "asset lookup";
    static constexpr std::string_view extensions[] = {".configs.json"};
    static std::shared_ptr<core::ConfigsModel> load(Resources&, const std::filesystem::path& file,
                                                    const std::string& path, ContentErrors& errors);
};
}  // namespace platform
