// Scenes by name or build index. The build list is the data asset "Scenes/BuildList"
// ({"scenes": ["Boot", "MainGame"]}, the boot scene first); each scene is "Scenes/<name>", a file in
// the template format whose root's children become the scene's roots.
//
// A load asked for during a frame happens at the end of that frame, so nothing runs half in the
// old scene and half in the new one. Objects kept with Engine::keepAcrossScenes stay.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/content/template_asset.h"

namespace platform {

class Engine;
class Resources;

// A scene file: a template whose root holds the scene's roots.
class SceneTemplate : public Template {
public:
    using Template::Template;
};

template <>
struct AssetKind<SceneTemplate> {
    static constexpr std::string_view name = "scene";
    static constexpr std::string_view extensions[] = {".scene.json"};
    static std::shared_ptr<SceneTemplate> load(Resources&, const std::filesystem::path& file,
                                               const std::string& path, ContentErrors& errors);
};

// An asynchronous load: it reads and builds the scene over the next frames, then waits for
// `allowActivation` before it replaces the active scene.
class SceneLoad {
public:
    bool allowActivation = true;
    // 0 to 0.9 while loading; it stays at 0.9 while activation is held back; 1 once done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false, failed_ = false, applying_ = false;
    std::shared_ptr<const SceneTemplate> scene_;
};

class SceneManager {
public:
    SceneManager(Engine& engine, Resources& resources);

    int sceneCount() const { return int(buildList_.size()); }
    // "" when out of range.
    std::string sceneName(int index) const;
    // -1 when not in the build list.
    int buildIndex(std::string_view name) const;
    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const { return buildIndex(active_); }

    // False (and an error in the log) for a scene that is not in the build list.
    bool loadScene(std::string_view name);
    bool loadScene(int index);
    // nullptr for a scene that is not in the build list.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

private:
    bool apply(const std::string& name, std::shared_ptr<const SceneTemplate> scene);
    void driveAsync(std::shared_ptr<SceneLoad> load);

    Engine& engine_;
    Resources& resources_;
    std::vector<std::string> buildList_;
    std::string active_;
};

}  // namespace platform
