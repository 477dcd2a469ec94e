/*
 * Loads what the resources list for four asset kinds, one kind after another, then compares the
 * names in the scene build list with the scene files found. Problems from both steps are appended
 * to one result and no problem ends the run, so a single call reports on all four kinds and the
 * list.
 */
#include "platform/content_check.h"

#include <algorithm>

#include "platform/resources.h"
#include "platform/scene_manager.h"

namespace platform {

namespace {

// The loaded asset is dropped at once; the call is made for the errors it appends. A path whose
// load fails still counts.
template <class T>
void checkKind(Resources& resources, const std::string& label, ContentCheck& out) {
    std::size_t count = 0;
    for (const std::string& path : resources.list<T>("")) {
        resources.load<T>(path, &out.errors);
        ++count;
    }
    out.kinds.push_back({label, count});
}

}  // namespace

ContentCheck checkContent(Resources& resources) {
    ContentCheck out;
    checkKind<Sprite>(resources, "sprites", out);
    checkKind<DataAsset>(resources, "data assets", out);
    checkKind<Template>(resources, "templates", out);
    checkKind<SceneTemplate>(resources, "scenes", out);

    // Every scene of the build list must exist.
    const std::vector<std::string> sceneFiles = resources.list<SceneTemplate>("Scenes");
    // Errors of this load stay out of the result; a failed load gives the single entry in the else
    // branch instead.
    ContentErrors listErrors;
    if (auto list = resources.load<DataAsset>("Scenes/BuildList", &listErrors)) {
        const Json* scenes = list->json.contains("scenes") ? &list->json["scenes"] : nullptr;
        if (!scenes || !scenes->is_array()) {
            out.errors.push_back({"Scenes/BuildList", "", "scenes", "expected a list of scene names"});
        } else {
            for (std::size_t i = 0; i < scenes->size(); ++i) {
                const Json& s = (*scenes)[i];
                const std::string field = "scenes[" + std::to_string(i) + "]";
                // Names are listed without their folder: "Main" is sought as "Scenes/Main".
                // Positions in messages start at 0, and a name listed twice is accepted.
                if (!s.is_string())
                    out.errors.push_back({"Scenes/BuildList", "", field, "expected a scene name"});
                else if (std::find(sceneFiles.begin(), sceneFiles.end(), "Scenes/" + s.get<std::string>()) ==
                         sceneFiles.end())
                    out.errors.push_back(
                        {"Scenes/BuildList", "", field, "no scene '" + s.get<std::string>() + "'"});
            }
        }
    } else {
        out.errors.push_back({"Scenes/BuildList", "", "", "the build list is missing"});
    }
    return out;
}

}  // namespace platform
