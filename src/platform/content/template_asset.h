// Templates: authored object trees, loaded from JSON into the engine's dormant template scene and
// cloned into play with Engine::instantiate.
//
// One object is written as
//
//   {
//     "name": "Card",
//     "active": false,              // omitted when true
//     "layer": 8,                   // omitted when 0
//     "position": [0, 40, 0],       // local; objects without a rectangle
//     "z": -1,                      // objects with a rectangle (x and y come from it)
//     "rotation": [0, 0, 45],       // Euler degrees, omitted when zero
//     "scale": [1, 1, 1],           // omitted when one
//     "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//              "anchoredPosition": [0, 0], "sizeDelta": [0, 200]},   // keys at their default omitted
//     "components": [{"type": "Image", "sprite": "ui/card", "color": "#ffd1e0ff"}],
//     "children": [ ... ]
//   }
//
// and a template placed inside another as
//
//   {
//     "template": "Shared/Bubble",
//     "name": "Bubble1",
//     "position": [0, 300, 0],      // placement keys as above override the template's root
//     "overrides": [
//       {"object": "Label", "type": "Text", "field": "text", "value": "Hello"},
//       {"object": "Tail", "field": "active", "value": false}
//     ]
//   }
//
// Component fields are those of the component registry, written in its order and only when they
// differ from a fresh component; "enabled": false after the type marks a component authored off. Overrides are written in hierarchy order, components in order,
// fields in registry order. A file in this form reads and writes back byte for byte.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/resources.h"
#include "platform/util/content_error.h"
#include "platform/util/handle.h"
#include "platform/util/json.h"
#include "platform/scene/object.h"

namespace platform {

class Engine;
class Resources;

// An object tree in the template scene, owned by its asset: never active, never ticked.
class TemplateTree : public Asset {
public:
    explicit TemplateTree(Object& root);
    ~TemplateTree() override;
    Object* root() const { return root_.get(); }

private:
    Handle<Object> root_;
};

// Clone its root to use it.
class Template : public TemplateTree {
public:
    using TemplateTree::TemplateTree;
};

// A template read for its records alone: the same objects, components and fields, with every asset
// link left empty (the templates it places are read the same way), so reading it needs none of the
// pictures, sounds or skeletons it names. For checks and lists that want what a template holds, not
// what it shows; never cloned into play.
class TemplateData : public TemplateTree {
public:
    using TemplateTree::TemplateTree;
};

template <>
struct AssetKind<TemplateData> {
    static constexpr std::string_view name = "template";
    static constexpr std::string_view extensions[] = {".template.json"};
    static std::shared_ptr<TemplateData> load(Resources&, const std::filesystem::path& file,
                                              const std::string& path, ContentErrors& errors);
};

// Whether a tree being built loads the assets its fields and placements name.
enum class AssetLinks { Load, LeaveEmpty };

// Builds one object tree from its JSON (a single object, as above) into the template scene. Every
// problem goes to `errors` with the file, object path and field; the tree is still built as far as
// it can be. `file` names the file in messages.
Object* buildObjectTree(Resources& resources, const Json& node, const std::string& file,
                        ContentErrors& errors, AssetLinks links = AssetLinks::Load);

// Reads a template file and builds it (nullptr when it cannot be read at all).
Object* loadObjectTreeFile(Resources& resources, const std::filesystem::path& file, const std::string& path,
                           ContentErrors& errors, AssetLinks links = AssetLinks::Load);

// The JSON of `root` and everything under it, the inverse of buildObjectTree.
Json writeObjectTree(const Object& root, Resources& resources, const std::string& file,
                     ContentErrors& errors);

}  // namespace platform
