/*
 * Reads the build list at construction and then replaces the active scene by name or index: at
 * once outside a frame, at the end of the frame inside one, or over several frames through a
 * SceneLoad the caller can poll. A name has to be in the build list before its scene file is read.
 * The ways to load meet in apply, which clears the active scene and copies the template's children
 * in as roots. The callbacks queued on the engine capture this, so the manager must outlive them.
 */
#include "platform/content/scene_manager.h"

#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"

namespace platform {

namespace {
std::shared_ptr<const SceneTemplate> loadSceneFile(Resources& resources, const std::string& name) {
    return resources.load<SceneTemplate>("Scenes/" + name);
}
}  // namespace

std::shared_ptr<SceneTemplate> AssetKind<SceneTemplate>::load(Resources& resources,
                                                              const std::filesystem::path& file,
                                                              const std::string& path,
                                                              ContentErrors& errors) {
    Object* root = loadObjectTreeFile(resources, file, path, errors);
    return root ? std::make_shared<SceneTemplate>(*root) : nullptr;
}

SceneManager::SceneManager(Engine& engine, Resources& resources) : engine_(engine), resources_(resources) {
    ContentErrors errors;
    auto list = resources.load<DataAsset>("Scenes/BuildList", &errors);
    for (const ContentError& e : errors) logError(e.describe());
    if (!list) return;
    // Without the key this is a null value, which the array check below turns into the same error
    // as a wrong type.
    const Json& scenes = list->json.contains("scenes") ? list->json["scenes"] : Json();
    if (!scenes.is_array()) {
        logError("Scenes/BuildList: scenes: expected a list of scene names");
        return;
    }
    // A skipped entry takes up no index: ["Boot", 5, "MainGame"] puts MainGame at 1, not 2.
    for (const Json& s : scenes)
        if (s.is_string())
            buildList_.push_back(s.get<std::string>());
        else
            logError("Scenes/BuildList: scenes: expected a scene name, found " + s.dump());
}

std::string SceneManager::sceneName(int index) const {
    return index >= 0 && index < sceneCount() ? buildList_[std::size_t(index)] : std::string();
}

int SceneManager::buildIndex(std::string_view name) const {
    // For a name listed twice the first index is the answer.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

bool SceneManager::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        logError("no scene at build index " + std::to_string(index));
        return false;
    }
    return loadScene(buildList_[std::size_t(index)]);
}

bool SceneManager::loadScene(std::string_view name) {
    if (buildIndex(name) < 0) {
        logError("scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // The view may be gone by the end of the frame, so the callback needs its own copy.
    std::string scene(name);
    if (!engine_.inFrame()) return apply(scene, loadSceneFile(resources_, scene));
    // From here true means only that the load is queued; a file that then fails is logged by
    // apply, and the old scene stays.
    engine_.onEndOfFrame([this, scene] { apply(scene, loadSceneFile(resources_, scene)); });
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    if (buildIndex(name) < 0) {
        logError("scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    // The callback shares ownership of the load, so it runs to its end even if the caller drops
    // the handle.
    engine_.callNextFrame([this, load] { driveAsync(load); });
    return load;
}

// One step per call, queued again for the next frame until the load fails or is passed to the end
// of the frame. The step that reads the file never activates, so activation comes a frame later at
// the earliest.
void SceneManager::driveAsync(std::shared_ptr<SceneLoad> load) {
    if (!load->scene_) {
        // One frame to read and build; a failed build ends the load.
        load->scene_ = loadSceneFile(resources_, load->name_);
        if (!load->scene_) {
            load->failed_ = load->done_ = true;
            return;
        }
        load->progress_ = 0.9f;
    } else if (load->allowActivation && !load->applying_) {
        load->applying_ = true;
        engine_.onEndOfFrame([this, load] {
            apply(load->name_, load->scene_);
            load->scene_.reset();
            load->progress_ = 1;
            load->done_ = true;
        });
        return;
    }
    engine_.callNextFrame([this, load] { driveAsync(load); });
}

bool SceneManager::apply(const std::string& name, std::shared_ptr<const SceneTemplate> scene) {
    // Tested before the reset, so a failed load leaves the active scene untouched.
    if (!scene || !scene->root()) {
        logError("scene '" + name + "' could not be loaded; staying in '" + active_ + "'");
        return false;
    }
    engine_.resetActiveScene(name);
    // Set before the roots are created, so a caller of activeSceneName during that step already
    // gets the new name.
    active_ = name;
    engine_.instantiateChildrenAsRoots(*scene->root());
    logInfo("scene '" + name + "' loaded");
    return true;
}

}  // namespace platform
