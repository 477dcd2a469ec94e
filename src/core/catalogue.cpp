/*
 * Reads the level catalogue and the asset lookup from JSON, writes them back, and answers lookups
 * by name over what they hold. A load goes from AssetKind::load through readJsonFile to the
 * model's fromJson, which resolves links through Resources. Problems are gathered in a
 * ContentErrors list along the way, and a model is refused only when its file can't be read or its
 * top level isn't an object. The authoring calls refill lists from resource folders, and
 * DataManager exports a catalogue as text. The content checks load the same assets again to
 * collect their problems.
 */
#include "core/catalogue.h"

#include <algorithm>

#include "platform/content/asset_kinds.h"
#include "platform/util/atomic_file.h"
#include "platform/content/content_check.h"
#include "platform/util/log.h"
#include "platform/save/settings_store.h"
#include "platform/content/template_asset.h"

namespace core {

using platform::ContentErrors;
using platform::Json;
using platform::Resources;

// A template without a root gets the empty name, the same text Name() puts in for an empty link.
std::string templateName(const platform::Template& page) {
    return page.root() ? page.root()->name() : "";
}

namespace {

// An absent or null key gives an empty list with no error. A wrong entry is reported and dropped,
// so the result can be shorter than the JSON list: of ["a", 5, "b"] with both assets present, two
// links come back, "b" at index 1, and the error names entry [1].
template <class T>
std::vector<platform::AssetRef<T>> readLinks(const Json& json, const char* key, Resources& resources,
                                             const std::string& file, ContentErrors& errors) {
    std::vector<platform::AssetRef<T>> out;
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return out;
    if (!it->is_array()) {
        errors.push_back({file, "", key, "expected a list of resource paths"});
        return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& v = (*it)[i];
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (!v.is_string()) {
            errors.push_back({file, "", field, "expected a resource path"});
            continue;
        }
        // Collected apart, so that the line about the missing asset comes before the problems
        // found inside it.
        ContentErrors why;
        if (auto a = resources.load<T>(v.get<std::string>(), &why))
            out.push_back(std::move(a));
        else
            errors.push_back({file, "", field, "no such asset '" + v.get<std::string>() + "'"});
        // A linked asset that loads with problems still has them.
        errors.insert(errors.end(), why.begin(), why.end());
    }
    return out;
}

// Null stands both for a link that was not given, which is silent, and for a bad one, which is
// reported; the caller tells them apart only by the errors.
template <class T>
platform::AssetRef<T> readLink(const Json& json, const char* key, Resources& resources,
                               const std::string& file, ContentErrors& errors) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return nullptr;
    if (!it->is_string()) {
        errors.push_back({file, "", key, "expected a resource path"});
        return nullptr;
    }
    ContentErrors why;
    auto a = resources.load<T>(it->get<std::string>(), &why);
    if (!a) errors.push_back({file, "", key, "no such asset '" + it->get<std::string>() + "'"});
    errors.insert(errors.end(), why.begin(), why.end());
    return a;
}

// An empty link is written as null, not skipped, so the others keep their positions in the list.
template <class T>
Json writeLinks(const std::vector<platform::AssetRef<T>>& links) {
    Json out = Json::array();
    for (const auto& a : links) out.push_back(a ? Json(a->resourcePath()) : Json(nullptr));
    return out;
}

std::vector<TemplateRef> pagesUnder(Resources& resources, const char* folder) {
    return resources.loadAll<platform::Template>(folder);
}

}  // namespace

// ---- LevelsModel ----

void LevelsModel::GetPageControllers(Resources& resources, LevelInfo& level) const {
    // Emptied first, so a level played again doesn't collect its pages twice. The pages then
    // follow the order of pageDatas, and a name listed twice gives its page twice.
    level.pageControllers.clear();
    for (const std::string& name : level.pageDatas) {
        // A name without a template is left out: the book shows the pages there are.
        const std::string path = pagePath(resources, name);
        if (path.empty()) continue;
        // A page whose template is found but doesn't load is left out as well.
        if (auto page = resources.load<platform::Template>(path)) level.pageControllers.push_back(std::move(page));
    }
}

std::string LevelsModel::pagePath(Resources& resources, const std::string& name) const {
    for (const std::string& path : resources.list<platform::Template>(kPageFolder)) {
        ContentErrors ignored;  // a page's own check reports them
        // Read as TemplateData for the name alone; GetPageControllers loads the one chosen path as
        // a full Template.
        auto page = resources.load<platform::TemplateData>(path, &ignored);
        if (page && page->root() && page->root()->name() == name) return path;
    }
    return "";
}

// Zero means that no level has been found yet, so this counts on level numbers starting from 1.
// The levels need not be sorted: if 7, 3 and 5 show the page in that order, first becomes 7, then
// 3, and stays 3.
int LevelsModel::firstLevelShowing(const std::string& name) const {
    int first = 0;
    for (const LevelInfo& level : levelInfos)
        if (std::find(level.pageDatas.begin(), level.pageDatas.end(), name) != level.pageDatas.end() &&
            (first == 0 || level.level < first))
            first = level.level;
    return first;
}

void LevelsModel::GenerateLevelPrefab(Resources& resources) {
    levelPrefabs = resources.list<platform::Template>("Levels");
}

// The templates are loaded for their problems alone and no reference is kept here. Problems are
// filed under file_, which fromJson sets.
void LevelsModel::checkLevelPrefabs(Resources& resources, ContentErrors& errors) const {
    for (std::size_t i = 0; i < levelPrefabs.size(); ++i) {
        ContentErrors why;
        if (!resources.load<platform::Template>(levelPrefabs[i], &why))
            errors.push_back({file_, "", "levelPrefabs[" + std::to_string(i) + "]",
                              "no such asset '" + levelPrefabs[i] + "'"});
        errors.insert(errors.end(), why.begin(), why.end());
    }
}

// False when the catalogue doesn't load as well as when the write fails.
bool LevelsModel::SaveDBLevelModels(Resources& resources) {
    auto model = DataManager::LevelsModel(resources);
    return model && DataManager::SaveDB_Level(*model);
}

Json LevelsModel::toJson() const {
    Json levels = Json::array();
    for (const LevelInfo& l : levelInfos) levels.push_back(platform::toJson(l));
    // Each inner pair starts with a string, so the JSON library builds an object here and not a
    // list of lists. file_ is not written, as it belongs to the reading only.
    return {{"levelInfos", std::move(levels)},
            {"levelPrefabs", levelPrefabs},
            {"pageControllers", writeLinks(pageControllers)},
            {"scenes", writeLinks(scenes)}};
}

// Only a top level that isn't an object gives null. Any other problem is reported and reading goes
// on, so a caller can get a partly filled model and has to look at the errors too.
std::shared_ptr<LevelsModel> LevelsModel::fromJson(const Json& json, Resources& resources,
                                                   const std::string& file, ContentErrors& errors) {
    if (!json.is_object()) {
        errors.push_back({file, "", "", "expected an object"});
        return nullptr;
    }
    auto model = std::make_shared<LevelsModel>();
    if (auto it = json.find("levelInfos"); it != json.end()) {
        // Unlike the link lists, a null here is reported; leaving the key out is accepted.
        if (!it->is_array()) {
            errors.push_back({file, "", "levelInfos", "expected a list of levels"});
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                LevelInfo level;
                platform::fromJson(level, (*it)[i], &errors, file);
                // Kept even when the level had problems, so a level's index here is its index in
                // the JSON list.
                model->levelInfos.push_back(std::move(level));
            }
        }
    }
    model->file_ = file;
    if (auto it = json.find("levelPrefabs"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) errors.push_back({file, "", "levelPrefabs", "expected a list of resource paths"});
        // The error above doesn't return, so the loop tests the type again. A plain string has
        // size() 1, and indexing it would make the JSON library throw.
        for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
            if ((*it)[i].is_string())
                model->levelPrefabs.push_back((*it)[i].get<std::string>());
            else
                errors.push_back({file, "", "levelPrefabs[" + std::to_string(i) + "]", "expected a resource path"});
        }
    }
    // These links are loaded at once, while the level prefabs above stay as path text.
    model->pageControllers = readLinks<platform::Template>(json, "pageControllers", resources, file, errors);
    model->scenes = readLinks<platform::SkeletonAsset>(json, "scenes", resources, file, errors);
    return model;
}

// ---- ConfigsModel ----

const std::vector<ConfigsModel::SpriteFolder>& ConfigsModel::folders() {
    // Each row ties a list member to its JSON key and its icon folder. GetSpr_SlotItems, toJson
    // and fromJson all walk this table, so a new list needs one row for the three of them, but
    // GetSpr_Items has its own switch. The folder numbers don't follow the row order, so take the
    // folder from the row and don't compute it.
    static const std::vector<SpriteFolder> list = {
        {&ConfigsModel::sprBodies, "sprBodies", "01.body/"},
        {&ConfigsModel::sprHairs, "sprHairs", "02.hair/"},
        {&ConfigsModel::sprEyes, "sprEyes", "03.eyes/"},
        {&ConfigsModel::sprPupils, "sprPupils", "04.pupil/"},
        {&ConfigsModel::sprMouths, "sprMouths", "05.mouth/"},
        {&ConfigsModel::sprCoats, "sprCoats", "14.coat/"},
        {&ConfigsModel::sprEarings, "sprEarings", "07.earrings/"},
        {&ConfigsModel::sprNeckLaces, "sprNeckLaces", "08.necklace/"},
        {&ConfigsModel::sprDress, "sprDress", "09.dress/"},
        {&ConfigsModel::sprSkirts, "sprSkirts", "12.skirt/"},
        {&ConfigsModel::sprShirts, "sprShirts", "11.shirt/"},
        {&ConfigsModel::sprShoes, "sprShoes", "10.shoes/"},
        {&ConfigsModel::sprDirties, "sprDirties", "13.face dirty/"},
        {&ConfigsModel::sprMascaras, "sprMascaras", "15.mascara/"},
    };
    return list;
}

// Replaces each list in the table, for example sprBodies from "_Icons/01.Character/01.body/".
// sprDefault and sprBgDiaries are not in the table and stay as they are.
void ConfigsModel::GetSpr_SlotItems(Resources& resources) {
    for (const SpriteFolder& f : folders())
        this->*f.list = resources.loadAll<platform::Sprite>(std::string("_Icons/01.Character/") + f.folder);
}

// The cloth type picks the list, then the first sprite of that name wins. An unknown name gives
// null; sprDefault is not put in its place here.
SpriteRef ConfigsModel::GetSpr_Items(const std::string& name, CharacterCloth cloth) const {
    const std::vector<SpriteRef>* list = nullptr;
    switch (cloth) {
        case CharacterCloth::Body:
            list = &sprBodies;
            break;
        case CharacterCloth::Hair:
            list = &sprHairs;
            break;
        case CharacterCloth::Eyes:
            list = &sprEyes;
            break;
        case CharacterCloth::Pupil:
            list = &sprPupils;
            break;
        case CharacterCloth::Mouth:
            list = &sprMouths;
            break;
        case CharacterCloth::Coat:
            list = &sprCoats;
            break;
        case CharacterCloth::Earings:
            list = &sprEarings;
            break;
        case CharacterCloth::Necklace:
            list = &sprNeckLaces;
            break;
        case CharacterCloth::Dress:
            list = &sprDress;
            break;
        case CharacterCloth::Skirt:
            list = &sprSkirts;
            break;
        case CharacterCloth::Shirt:
            list = &sprShirts;
            break;
        case CharacterCloth::Shoes:
            list = &sprShoes;
            break;
        default:
            return nullptr;  // None, Mascara and Contouring have no picture list
    }
    for (const SpriteRef& s : *list)
        if (s && s->name() == name) return s;
    return nullptr;
}

// Searches only the links this model holds, not the page folder, and returns the first match.
TemplateRef ConfigsModel::CurrentPage(const std::string& id) const {
    for (const TemplateRef& page : pageControllers)
        if (page && templateName(*page) == id) return page;
    return nullptr;
}

void ConfigsModel::GeneratePageController(Resources& resources) {
    pageControllers = pagesUnder(resources, "book/ClothPage/");
}

// One name for each link in the same order, so entry i names pageControllers[i]; an empty link
// still takes its place.
std::vector<std::string> ConfigsModel::Name() const {
    std::vector<std::string> names;
    for (const TemplateRef& page : pageControllers) names.push_back(page ? templateName(*page) : "");
    return names;
}

SpriteRef ConfigsModel::GetSpr_BgDiaries(const std::string& id) const {
    for (const SpriteRef& s : sprBgDiaries)
        if (s && s->name() == id) return s;
    // Reached when no name matched. The list is tested first because front() on an empty vector is
    // undefined.
    return sprBgDiaries.empty() ? nullptr : sprBgDiaries.front();
}

Json ConfigsModel::toJson() const {
    Json j = Json::object();
    j["sprDefault"] = sprDefault ? Json(sprDefault->resourcePath()) : Json(nullptr);
    // The keys come from the table fromJson reads with, so the two can't drift apart.
    for (const SpriteFolder& f : folders()) j[f.key] = writeLinks(this->*f.list);
    j["pageControllers"] = writeLinks(pageControllers);
    j["sprBgDiaries"] = writeLinks(sprBgDiaries);
    return j;
}

// Every link is loaded here, so reading this model brings in the sprites and pages it lists.
std::shared_ptr<ConfigsModel> ConfigsModel::fromJson(const Json& json, Resources& resources,
                                                     const std::string& file, ContentErrors& errors) {
    if (!json.is_object()) {
        errors.push_back({file, "", "", "expected an object"});
        return nullptr;
    }
    auto model = std::make_shared<ConfigsModel>();
    model->sprDefault = readLink<platform::Sprite>(json, "sprDefault", resources, file, errors);
    for (const SpriteFolder& f : folders())
        (*model).*f.list = readLinks<platform::Sprite>(json, f.key, resources, file, errors);
    model->pageControllers = readLinks<platform::Template>(json, "pageControllers", resources, file, errors);
    model->sprBgDiaries = readLinks<platform::Sprite>(json, "sprBgDiaries", resources, file, errors);
    return model;
}

// ---- DataManager ----

std::shared_ptr<const LevelsModel> DataManager::LevelsModel(Resources& resources) {
    // The path has no extension; the asset kind supplies ".levels.json". The method has the type's
    // name, so inside this class the type must be written core::LevelsModel.
    return resources.load<core::LevelsModel>(path_DBmodelLevel);
}

bool DataManager::SaveDB_Level(const core::LevelsModel& model) {
    return SaveDB(path_DBtxtLevel, model.toJson());
}

bool DataManager::SaveDB(const std::string& path, const Json& json) {
    // Joined as text because the path starts with a slash: the filesystem's own / operator would
    // take it as a root and drop the data folder.
    const std::filesystem::path file = platform::SettingsStore::defaultFolder().string() + path;
    // The -1 keeps the text on one line, and replace turns invalid UTF-8 into a replacement
    // character where dump would otherwise throw.
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::error_code ec;
    // The error code keeps this from throwing. It isn't looked at, since a folder that couldn't be
    // made shows up as a failed write below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    // Through a fresh temporary, so a link planted under the name is never written through.
    const bool ok = platform::writeFileAtomically(file, text, error);
    if (ok)
        platform::logInfo("DataManager: wrote " + file.string() + " (" + std::to_string(text.size()) + " bytes)");
    else
        platform::logError("DataManager: " + error);
    return ok;
}

void registerCatalogueKinds() {
    platform::addContentCheck("level catalogues", [](Resources& r, ContentErrors& e) {
        const std::vector<std::string> paths = r.list<core::LevelsModel>("");
        // Loading a catalogue leaves its level prefabs as paths, so they need this second pass.
        // The asset lookup below needs none, as its links are loaded with it.
        for (const std::string& path : paths)
            if (auto model = r.load<core::LevelsModel>(path, &e)) model->checkLevelPrefabs(r, e);
        return paths.size();
    });
    platform::addContentCheck("asset lookups", [](Resources& r, ContentErrors& e) {
        return platform::checkAll<core::ConfigsModel>(r, e);
    });
}

}  // namespace core

namespace platform {

// No JSON means no model, and readJsonFile is handed the error list for the reason. The file's
// path goes along as text so that later problems can name it.
std::shared_ptr<core::LevelsModel> AssetKind<core::LevelsModel>::load(Resources& resources,
                                                                      const std::filesystem::path& file,
                                                                      const std::string&,
                                                                      ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? core::LevelsModel::fromJson(*json, resources, file.string(), errors) : nullptr;
}

std::shared_ptr<core::ConfigsModel> AssetKind<core::ConfigsModel>::load(Resources& resources,
                                                                        const std::filesystem::path& file,
                                                                        const std::string&,
                                                                        ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? core::ConfigsModel::fromJson(*json, resources, file.string(), errors) : nullptr;
}

}  // namespace platform
