/*
 * Builds the dump by walking the kept and the active scene depth first, one JSON object for each
 * scene object. The screen boxes are gathered once up front, and summary joins them on the way
 * back up, so that a parent's rect also covers what its descendants draw.
 */
#include "platform/content/state_dump.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/content/field_codec.h"
#include "platform/render/screen_boxes.h"
#include "platform/save/settings_store.h"

namespace platform {

namespace {
using Boxes = std::unordered_map<const Object*, ScreenBox>;

// `box`/`drawn`: what the object and its children draw on the screen.
Json summary(const Object& o, const Boxes& own, ScreenBox& box, bool& drawn) {
    Json j = Json::object();
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    Json components = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        components.push_back(componentTypeName(*o.component(i)));
    if (!components.empty()) j["components"] = std::move(components);
    // The components get the object's own entry to write into, before rect and children are set,
    // so those two win over a component's key of the same name.
    for (std::size_t i = 0; i < o.componentCount(); ++i) o.component(i)->dumpSeen(j);
    drawn = false;
    // Starts from the object's own box, if it has one, and widens it by the children. An own box
    // from x 10 to 30 and a child's from 40 to 50 give x 10 and width 40.
    if (auto it = own.find(&o); it != own.end()) joinBox(box, drawn, it->second);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        ScreenBox childBox;
        bool childDrawn = false;
        children.push_back(summary(*o.child(i), own, childBox, childDrawn));
        // The box of a child that draws nothing was never filled in, so it must stay out of the
        // join.
        if (childDrawn) joinBox(box, drawn, childBox);
    }
    // Whole pixels: a dump compares across runs.
    if (drawn)
        j["rect"] = Json::array({std::lround(box.min.x), std::lround(box.min.y), std::lround(box.size.x),
                                 std::lround(box.size.y)});
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json sceneTree(const Scene& scene, const Boxes& own) {
    Json roots = Json::array();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        ScreenBox box;
        bool drawn = false;
        roots.push_back(summary(*scene.root(i), own, box, drawn));
    }
    return roots;
}
}  // namespace

Json dumpState(const Engine& engine, const SettingsStore& settings, const std::string& sceneName) {
    // The cast is there for keptScene and activeScene; sceneTree takes both scenes as const.
    auto& e = const_cast<Engine&>(engine);
    Json j = Json::object();
    j["settings"] = settings.toJson();
    j["scene"] = sceneName;
    j["level"] = settings.getInt("currentLevel", 1);
    j["frame"] = engine.time().frameCount;
    const Boxes own = ownScreenBoxes(engine);
    j["open"] = engine.cards().names();
    j["tree"] = {{"kept", sceneTree(e.keptScene(), own)}, {"active", sceneTree(e.activeScene(), own)}};
    return j;
}

}  // namespace platform
