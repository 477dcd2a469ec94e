/*
 * Builds a JSON snapshot of the running game: the settings, the scene's name, the level, the frame
 * count and the object trees of the kept and active scenes. Each tree is walked from its roots by
 * summary, which calls itself for the children.
 */
#include "platform/state_dump.h"

#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/settings_store.h"

namespace platform {

namespace {
Json summary(const Object& o) {
    Json j = Json::object();
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    Json components = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        components.push_back(componentTypeName(*o.component(i)));
    // Empty lists are left out, so a reader must take a missing "components" or "children" as
    // none.
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) children.push_back(summary(*o.child(i)));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json sceneTree(const Scene& scene) {
    Json roots = Json::array();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) roots.push_back(summary(*scene.root(i)));
    return roots;
}
}  // namespace

Json dumpState(const Engine& engine, const SettingsStore& settings, const std::string& sceneName) {
    // The scenes are fetched through a non-const engine, but sceneTree takes them as const and
    // only reads.
    auto& e = const_cast<Engine&>(engine);
    Json j = Json::object();
    j["settings"] = settings.toJson();
    j["scene"] = sceneName;
    j["level"] = settings.getInt("currentLevel", 1);
    j["frame"] = engine.time().frameCount;
    j["tree"] = {{"kept", sceneTree(e.keptScene())}, {"active", sceneTree(e.activeScene())}};
    return j;
}

}  // namespace platform
