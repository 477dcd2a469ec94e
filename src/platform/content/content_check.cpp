/*
 * Loads the assets one kind after another, counting them and gathering their errors, then runs the
 * checkers registered through addContentCheck. It also checks two sorts of link: sprites named by
 * skeleton attachments and scenes named by the build list. Each step appends to one ContentCheck,
 * where the same error can arrive more than once, so checkContent removes repeats last.
 * reportLines turns the result into text.
 */
#include "platform/content/content_check.h"

#include <algorithm>

#include "platform/content/asset_kinds.h"
#include "platform/assets/resources.h"
#include "platform/content/scene_manager.h"

namespace platform {

namespace {

// Each kind starts from an empty cache: an asset that an earlier kind loaded through a link would
// otherwise come from the cache and its own problems would never be reported.
template <class T>
void checkKind(Resources& resources, const std::string& label, ContentCheck& out) {
    resources.releaseUnused();
    out.kinds.push_back({label, checkAll<T>(resources, out.errors)});
}

// Built on the first call, so a checker can be registered even while other static objects are
// being initialised. Checkers run and appear in the report in the order they were registered.
std::vector<std::pair<std::string, ContentChecker>>& extraChecks() {
    static std::vector<std::pair<std::string, ContentChecker>> checks;
    return checks;
}

// Every attachment must show a sprite that exists.
void checkSkeletonImages(Resources& resources, ContentCheck& out) {
    for (const std::string& path : resources.list<SkeletonAsset>("")) {
        auto skeleton = resources.load<SkeletonAsset>(path, &out.errors);
        if (!skeleton) continue;
        for (const SkeletonAsset::Skin& skin : skeleton->skins())
            for (std::size_t slot = 0; slot < skin.slots.size(); ++slot)
                for (const SkeletonAsset::Attachment& a : skin.slots[slot]) {
                    // These load errors are dropped: the sprite pass has already gathered them,
                    // and here it only matters whether a sprite comes back. An empty image name is
                    // skipped.
                    ContentErrors why;
                    if (a.image.empty() || resources.load<Sprite>(a.image, &why)) continue;
                    // A skin's slots match the skeleton's slots by index. Skin "default", slot
                    // "head" and attachment "hat" give the field "skins.default.head.hat.image".
                    out.errors.push_back(
                        {path, "",
                         "skins." + skin.name + "." + skeleton->slots()[slot].name + "." + a.name + ".image",
                         "no sprite '" + a.image + "'"});
                }
    }
}

}  // namespace

// Registering a name again replaces its checker but keeps its place, so the kind is run and
// counted once.
void addContentCheck(std::string kindName, ContentChecker checker) {
    for (auto& [name, check] : extraChecks())
        if (name == kindName) return void(check = std::move(checker));
    extraChecks().emplace_back(std::move(kindName), std::move(checker));
}

ContentCheck checkContent(Resources& resources) {
    ContentCheck out;
    checkKind<Sprite>(resources, "sprites", out);
    checkKind<DataAsset>(resources, "data assets", out);
    checkKind<SkeletonAsset>(resources, "skeletons", out);
    checkSkeletonImages(resources, out);
    checkKind<AnimatorController>(resources, "animators", out);
    checkKind<AudioClip>(resources, "sounds", out);
    checkKind<LocalizationTable>(resources, "text tables", out);
    checkKind<Template>(resources, "templates", out);
    checkKind<SceneTemplate>(resources, "scenes", out);
    for (auto& [name, check] : extraChecks()) {
        resources.releaseUnused();
        out.kinds.push_back({name, check(resources, out.errors)});
    }

    // Every scene of the build list must exist.
    const std::vector<std::string> sceneFiles = resources.list<SceneTemplate>("Scenes");
    ContentErrors listErrors;
    if (auto list = resources.load<DataAsset>("Scenes/BuildList", &listErrors)) {
        const Json* scenes = list->json.contains("scenes") ? &list->json["scenes"] : nullptr;
        if (!scenes || !scenes->is_array()) {
            out.errors.push_back({"Scenes/BuildList", "", "scenes", "expected a list of scene names"});
        } else {
            // A bad entry does not stop the loop. "Level1" as the third entry is looked up as
            // "Scenes/Level1" and, if absent, reported at "scenes[2]".
            for (std::size_t i = 0; i < scenes->size(); ++i) {
                const Json& s = (*scenes)[i];
                const std::string field = "scenes[" + std::to_string(i) + "]";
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
    // A problem inside an asset is reported by everything that uses it; list it once.
    std::vector<std::string> seen;
    // Two errors are the same when describe() gives the same text; the first one stays. This has
    // to follow every step that adds errors.
    std::erase_if(out.errors, [&](const ContentError& e) {
        std::string text = e.describe();
        if (std::find(seen.begin(), seen.end(), text) != seen.end()) return true;
        seen.push_back(std::move(text));
        return false;
    });
    return out;
}

// Twelve sprites, three scenes and one error give the error's line, then "checked 12 sprites, 3
// scenes: 1 problem". Without errors the summary still comes, ending in "0 problems".
std::vector<std::string> reportLines(const ContentCheck& check) {
    std::vector<std::string> lines;
    for (const ContentError& e : check.errors) lines.push_back(e.describe());
    std::string summary = "checked";
    const char* sep = " ";
    for (const auto& kind : check.kinds) {
        summary += sep + std::to_string(kind.count) + " " + kind.name;
        sep = ", ";
    }
    summary += ": " + std::to_string(check.errors.size()) + (check.errors.size() == 1 ? " problem" : " problems");
    lines.push_back(std::move(summary));
    return lines;
}

}  // namespace platform
