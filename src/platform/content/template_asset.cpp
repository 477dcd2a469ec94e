/*
 * Turns template JSON into a tree of dormant objects and back. loadObjectTreeFile reads a file and
 * stops runaway nesting; Builder then creates the objects depth first, fills component fields
 * through the registry, and runs deferred work once the whole tree stands. A template placed
 * inside another is loaded as an asset of its own, copied in and changed by overrides. Writer goes
 * the other way and leaves out what equals the defaults or the placed template. Problems are
 * collected in ContentErrors while the work goes on, so a returned tree may lack the parts that
 * were wrong.
 */
#include "platform/content/template_asset.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/component_registry.h"
#include "platform/scene/engine.h"
#include "platform/assets/resources.h"

namespace platform {

TemplateTree::TemplateTree(Object& root) : root_(&root) {}

TemplateTree::~TemplateTree() {
    // A template can be released after the engine has gone, and then no object may be touched. The
    // root can also be gone already, in which case get() gives null and nothing is left to
    // destroy.
    if (Engine::exists())
        if (Object* r = root_.get()) r->engine().destroyDormant(*r);
}

namespace {

// The keys of an ordinary object. applyOverride uses the same list to decide which fields can be
// overridden without a component type.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "active", "layer", "position", "z", "rotation", "scale", "rect", "components", "children"};
// The keys of a placed template. It has no components or children of its own: those come from the
// template, and changes to them go through overrides.
const std::set<std::string, std::less<>> kPlacementKeys = {
    "template", "name", "active", "layer", "position", "z", "rotation", "scale", "rect", "overrides"};
const std::set<std::string, std::less<>> kRectKeys = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                      "sizeDelta"};

std::string join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

class Builder {
public:
    // The file name and the error list are kept by reference, so both must outlive the builder.
    Builder(Resources& resources, const std::string& file, ContentErrors& errors, AssetLinks links)
        : resources_(resources), engine_(resources.engine()), file_(file), errors_(errors), links_(links) {}

    Object* build(const Json& node) {
        // Built under a scratch holder so that a root placed from another template lands in the
        // template scene too; then lifted out.
        Object& holder = engine_.createObjectIn(engine_.templateScene(), "(loading)");
        Object* root = buildNode(node, holder, "", nullptr);
        if (root) {
            // Runs when the whole tree exists, so a field may refer to an object that comes later
            // in the file. A callback must not add to deferred_, since growing the vector would
            // break this loop.
            for (auto& resolve : deferred_) resolve();
            root->setParent(nullptr, false);
        }
        // The root has to be lifted out before this, or it would be destroyed along with its
        // holder.
        engine_.destroyDormant(holder);
        return root;
    }

private:
    ReadContext context(const std::string& objectPath, Object* root) {
        ReadContext ctx;
        ctx.file = file_;
        ctx.objectPath = objectPath;
        ctx.errors = &errors_;
        // Without resources an asset field keeps its type check and stays empty.
        ctx.resources = links_ == AssetLinks::Load ? &resources_ : nullptr;
        ctx.root = root;
        ctx.deferred = &deferred_;
        return ctx;
    }
    void error(const std::string& objectPath, std::string field, std::string message) {
        errors_.push_back({file_, objectPath, std::move(field), std::move(message)});
    }

    // `fileRoot` is the object references in this node start from (nullptr: this node is the root).
    Object* buildNode(const Json& node, Object& parent, const std::string& parentPath, Object* fileRoot) {
        if (!node.is_object()) {
            error(parentPath, "", "expected an object, found " + node.dump());
            return nullptr;
        }
        // The key alone makes the node a placement, whose other keys are checked against a
        // different list. fileRoot is not passed on, because references in its overrides start
        // from the placed copy.
        if (node.contains("template")) return placeTemplate(node, parent, parentPath);
        // An object without a usable name is reported but still built, so that mistakes further
        // down are found in the same run.
        std::string name = "(unnamed)";
        if (!node.contains("name") || !node["name"].is_string())
            error(parentPath, "name", "every object needs a name");
        else
            name = node["name"].get<std::string>();
        const std::string path = join(parentPath, name);
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kObjectKeys.contains(it.key())) error(path, it.key(), "unknown key");

        Object& o = engine_.createObject(name, &parent);
        // The top object is the starting point for its own references, and it is handed down
        // unchanged to its descendants here.
        Object* root = fileRoot ? fileRoot : &o;
        readPlacement(node, o, path);
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array())
                error(path, "components", "expected a list");
            else
                for (const Json& c : *it) addComponent(c, o, path, root);
        }
        // The results are ignored on purpose: a child that cannot be built has reported its error,
        // and its siblings are still wanted.
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array())
                error(path, "children", "expected a list");
            else
                for (const Json& child : *it) buildNode(child, o, path, root);
        }
        return &o;
    }

    // Touches only what the node names. That lets one method serve a new object, a placed copy
    // that keeps the rest of its template's values, and an override wrapped as a node with a
    // single key.
    void readPlacement(const Json& node, Object& o, const std::string& path) {
        // No root is needed, as flags, numbers and vectors refer to no other object.
        ReadContext ctx = context(path, nullptr);
        // Tells whether the key is present, not whether its value could be read.
        auto read = [&](const char* key, auto& value) {
            auto it = node.find(key);
            if (it == node.end()) return false;
            ctx.field = key;
            using V = std::remove_reference_t<decltype(value)>;
            Codec<V>::read(value, *it, ctx);
            return true;
        };
        bool active = true;
        if (read("active", active)) o.setActive(active);
        int layer = 0;
        if (read("layer", layer)) o.setLayer(layer);
        // Read before position, which asks hasRect. Calling rect() is what gives the object a
        // rectangle, so even an empty "rect": {} has an effect.
        if (auto it = node.find("rect"); it != node.end()) {
            RectLayout& r = o.rect();
            if (!it->is_object()) {
                error(path, "rect", "expected an object");
            } else {
                for (auto k = it->begin(); k != it->end(); ++k)
                    if (!kRectKeys.contains(k.key())) error(path, "rect." + k.key(), "unknown key");
                // A key left out keeps the present value, so a placement can change the pivot and
                // leave the template's anchors as they are.
                auto rectField = [&](const char* key, Vec2& v) {
                    if (auto f = it->find(key); f != it->end()) {
                        ctx.field = std::string("rect.") + key;
                        Codec<Vec2>::read(v, *f, ctx);
                    }
                };
                rectField("anchorMin", r.anchorMin);
                rectField("anchorMax", r.anchorMax);
                rectField("pivot", r.pivot);
                rectField("anchoredPosition", r.anchoredPosition);
                rectField("sizeDelta", r.sizeDelta);
            }
        }
        Vec3 v;
        if (read("position", v)) {
            if (o.hasRect())
                error(path, "position", "an object with a rectangle is placed by its rect (and \"z\")");
            else
                o.setLocalPosition(v);
        }
        float z = 0;
        // Comes after position and replaces its z alone: position (1, 2, 3) with "z": 5 ends at
        // (1, 2, 5). For an object with a rectangle this is the way to set its depth.
        if (read("z", z)) {
            Vec3 p = o.localPosition();
            o.setLocalPosition({p.x, p.y, z});
        }
        if (read("rotation", v)) o.setLocalEulerAngles(v);
        if (read("scale", v)) o.setLocalScale(v);
    }

    void addComponent(const Json& node, Object& o, const std::string& path, Object* root) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            error(path, "components", "each component needs a \"type\"");
            return;
        }
        const std::string typeName = node["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(path, typeName, "unknown component type");
            return;
        }
        // Added before its fields are read, so a component with a bad field stays on the object
        // with its other fields filled in.
        Component& c = o.addComponent(type->create());
        ReadContext ctx = context(path, root);
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                // A component authored switched off, such as a button that waits to be unlocked.
                if (it.value().is_boolean())
                    c.setEnabled(it.value().get<bool>());
                else
                    error(path, typeName + ".enabled", "expected true or false");
                continue;
            }
            ctx.field = typeName + "." + it.key();
            if (const FieldInfo* f = type->field(it.key()))
                f->read(c, it.value(), ctx);
            else
                ctx.error("unknown field");
        }
    }

    // Loads the template, copies its root under the parent, then applies name, placement and
    // overrides in that order. Gives null, with the reason in the errors, when there is no root to
    // copy.
    Object* placeTemplate(const Json& node, Object& parent, const std::string& parentPath) {
        const Json& ref = node["template"];
        std::string label =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "(unnamed)";
        const std::string path = join(parentPath, label);
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kPlacementKeys.contains(it.key())) error(path, it.key(), "unknown key");
        if (!ref.is_string()) {
            error(path, "template", "expected a resource path");
            return nullptr;
        }
        ContentErrors why;
        // Both references live until the end of the method because source points into the tree of
        // whichever asset was loaded, and that tree may be destroyed with its last owner.
        AssetRef<Template> nested;
        AssetRef<TemplateData> nestedData;
        const Object* source = nullptr;
        if (links_ == AssetLinks::Load) {
            nested = resources_.load<Template>(ref.get<std::string>(), &why);
            source = nested ? nested->root() : nullptr;
        } else {
            // Loading the data kind keeps the choice going downwards: its own loader passes
            // LeaveEmpty too, so templates nested deeper do not pull in assets either.
            nestedData = resources_.load<TemplateData>(ref.get<std::string>(), &why);
            source = nestedData ? nestedData->root() : nullptr;
        }
        if (!source) {
            error(path, "template",
                  "cannot load template '" + ref.get<std::string>() + "'" +
                      (why.empty() ? "" : ": " + why.front().describe()));
            // Starts at 1 because the first cause is already part of the message above.
            for (std::size_t i = 1; i < why.size(); ++i) errors_.push_back(why[i]);
            return nullptr;
        }
        // It built, but what was wrong inside it is wrong here too.
        errors_.insert(errors_.end(), why.begin(), why.end());
        Object& o = engine_.instantiate(*source, &parent);
        // This mark is what later makes Writer write the object as a placement instead of in full.
        o.setTemplateSource(ref.get<std::string>());
        // Without a name in the node the copy keeps the one instantiate gave it; the "(unnamed)"
        // label serves error paths only.
        if (node.contains("name")) o.setName(label);
        readPlacement(node, o, path);
        // Applied in list order after the placement, so of two overrides for one field the later
        // is read over the earlier.
        if (auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_array())
                error(path, "overrides", "expected a list");
            else
                for (std::size_t i = 0; i < it->size(); ++i) applyOverride((*it)[i], o, path, i);
        }
        return &o;
    }

    // Changes one value inside a placed copy. With "object": "Panel/Title" and a "type", the field
    // belongs to that component of Title; without a "type" it is a key of the object itself, such
    // as "position". A missing, null or empty "object" means the copy's root.
    void applyOverride(const Json& entry, Object& instance, const std::string& path, std::size_t index) {
        const std::string where = "overrides[" + std::to_string(index) + "]";
        if (!entry.is_object() || !entry.contains("field") || !entry["field"].is_string() ||
            !entry.contains("value")) {
            error(path, where, "expected {\"object\", \"type\", \"field\", \"value\"}");
            return;
        }
        std::string objectPath;
        if (auto o = entry.find("object"); o != entry.end() && !o->is_null()) {
            if (!o->is_string()) {
                error(path, where + ".object", "expected an object path, found " + detail::describeFound(*o));
                return;
            }
            objectPath = o->get<std::string>();
        }
        // The path starts below the copy's root and leaves out the root's name, matching the paths
        // that diff writes.
        Object* target = objectPath.empty() ? &instance : instance.find(objectPath);
        const std::string targetPath = join(path, objectPath);
        if (!target) {
            error(path, where, "no object '" + objectPath + "' in the placed template");
            return;
        }
        const std::string field = entry["field"].get<std::string>();
        const Json& value = entry["value"];
        if (!entry.contains("type")) {
            // These three are valid object keys, but readPlacement does not read them; without
            // this test such an override would vanish without an error.
            if (!kObjectKeys.contains(field) || field == "name" || field == "components" ||
                field == "children")
                error(targetPath, where, "cannot override '" + field + "' of an object");
            else
                readPlacement(Json{{field, value}}, *target, targetPath);
            return;
        }
        const std::string typeName = entry["type"].is_string() ? entry["type"].get<std::string>() : "";
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        Component* c = findComponentByType(*target, typeName);
        if (!type || !c) {
            error(targetPath, where, "no component '" + typeName + "' to override");
            return;
        }
        // References in the value start from the placed copy, not from the root of the surrounding
        // file; diff writes them the same way.
        ReadContext ctx = context(targetPath, &instance);
        ctx.field = typeName + "." + field;
        if (const FieldInfo* f = type->field(field))
            f->read(*c, value, ctx);
        else
            ctx.error("unknown field");
    }

    Resources& resources_;
    Engine& engine_;
    const std::string& file_;
    ContentErrors& errors_;
    const AssetLinks links_;
    // Filled by field readers through the pointer in ReadContext, and emptied of meaning once
    // build has run the callbacks. When no root was built they are dropped unrun.
    std::vector<std::function<void()>> deferred_;
};

// ---- writing ----

class Writer {
public:
    Writer(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}

    Json object(const Object& o, const Object& root, const std::string& path, bool isRoot) {
        // The root is written in full even if it came from a template. Otherwise saving it would
        // give a bare reference to its source instead of its content.
        if (!isRoot && !o.templateSource().empty()) return placement(o, path);
        Json j = Json::object();
        j["name"] = o.name();
        writePlacement(j, o, nullptr);
        if (o.componentCount()) {
            Json list = Json::array();
            // A component of an unregistered type has been reported by component() and is left out
            // of the list.
            for (std::size_t i = 0; i < o.componentCount(); ++i)
                if (auto c = component(*o.component(i), root, path)) list.push_back(std::move(*c));
            j["components"] = std::move(list);
        }
        if (o.childCount()) {
            Json list = Json::array();
            // Error paths start below the root: object B in child A is reported as "A/B".
            for (std::size_t i = 0; i < o.childCount(); ++i)
                list.push_back(object(*o.child(i), root, join(path, o.child(i)->name()), false));
            j["children"] = std::move(list);
        }
        return j;
    }

    // Without resources a placed template cannot be compared with its source; placement then
    // reports an error and writes the path and name alone.
    void setResources(Resources* r) { resources_ = r; }

private:
    WriteContext context(const std::string& path, const Object& root) {
        WriteContext ctx;
        ctx.file = file_;
        ctx.objectPath = path;
        ctx.errors = &errors_;
        ctx.root = &root;
        return ctx;
    }

    // The placement keys of `o` that differ from `base` (from the defaults when there is none).
    static void writePlacement(Json& j, const Object& o, const Object* base) {
        // These defaults must agree with what a newly created object has, since a value equal to
        // them is left out and reading the file will not set it.
        const bool active = base ? base->activeSelf() : true;
        if (o.activeSelf() != active) j["active"] = o.activeSelf();
        const int layer = base ? base->layer() : 0;
        if (o.layer() != layer) j["layer"] = o.layer();
        WriteContext none;
        const Vec3 position = base ? base->localPosition() : Vec3{};
        const Vec3 rotation = base ? base->localEulerAngles() : Vec3{};
        const Vec3 scale = base ? base->localScale() : Vec3::one();
        // With a rectangle, x and y of the position are not written, as readPlacement would refuse
        // them; the rect keys and "z" take their place.
        if (o.hasRect()) {
            const RectLayout def = base && base->rectIfAny() ? *base->rectIfAny() : RectLayout{};
            const RectLayout& r = *o.rectIfAny();
            Json rect = Json::object();
            auto put = [&](const char* key, Vec2 v, Vec2 d) {
                if (!(v == d)) rect[key] = Codec<Vec2>::write(v, none);
            };
            put("anchorMin", r.anchorMin, def.anchorMin);
            put("anchorMax", r.anchorMax, def.anchorMax);
            put("pivot", r.pivot, def.pivot);
            put("anchoredPosition", r.anchoredPosition, def.anchoredPosition);
            put("sizeDelta", r.sizeDelta, def.sizeDelta);
            // An empty rect still matters when there is no base or the base has no rectangle,
            // because the key itself creates one on reading. It is left out when the base has a
            // rectangle with the same values.
            if (!base || !rect.empty() || !base->hasRect()) j["rect"] = std::move(rect);
            if (o.localPosition().z != position.z) j["z"] = floatJson(o.localPosition().z);
        } else if (!(o.localPosition() == position)) {
            j["position"] = Codec<Vec3>::write(o.localPosition(), none);
        }
        if (!(o.localEulerAngles() == rotation))
            j["rotation"] = Codec<Vec3>::write(o.localEulerAngles(), none);
        if (!(o.localScale() == scale)) j["scale"] = Codec<Vec3>::write(o.localScale(), none);
    }

    // A component's fields that differ from a fresh one.
    std::optional<Json> component(const Component& c, const Object& root, const std::string& path) {
        const ComponentType* type = ComponentRegistry::instance().find(c);
        if (!type) {
            errors_.push_back({file_, path, c.typeName(), "this component type cannot be written"});
            return std::nullopt;
        }
        Json j = Json::object();
        j["type"] = type->name;
        if (!c.enabled()) j["enabled"] = false;
        WriteContext ctx = context(path, root);
        // The prototype is written with an empty context, so anything reported about it stays out
        // of errors_.
        WriteContext quiet;
        for (const FieldInfo& f : type->fields) {
            ctx.field = type->name + "." + f.name;
            Json value = f.write(c, ctx);
            // Fields are compared in their JSON form, which works alike for all field types. A
            // value equal to the prototype's is not stored, so changing a default in code also
            // changes files that were saved with the old one.
            if (value != f.write(*type->prototype, quiet)) j[f.name] = std::move(value);
        }
        return j;
    }

    Json placement(const Object& o, const std::string& path) {
        Json j = Json::object();
        j["template"] = o.templateSource();
        j["name"] = o.name();
        ContentErrors why;
        // Has to live until diff returns, since base refers into its tree.
        AssetRef<Template> source =
            resources_ ? resources_->load<Template>(o.templateSource(), &why) : nullptr;
        if (!source || !source->root()) {
            // The result still names the template, so the reference is kept, but any changes made
            // to the copy are missing from it.
            errors_.push_back(
                {file_, path, "template", "cannot load '" + o.templateSource() + "' to compare"});
            return j;
        }
        const Object& base = *source->root();
        // The copy's own placement goes straight into the entry's keys; what differs further down
        // becomes overrides.
        writePlacement(j, o, &base);
        Json overrides = Json::array();
        diff(o, base, o, base, "", path, overrides);
        if (!overrides.empty()) j["overrides"] = std::move(overrides);
        return j;
    }

    // Walks a placed template and its source side by side, writing what differs.
    void diff(const Object& o, const Object& base, const Object& instanceRoot, const Object& baseRoot,
              const std::string& rel, const std::string& path, Json& out) {
        const std::string here = join(path, rel);
        // The root's placement was already written by placement(). For objects below it, a
        // differing key becomes an override without a "type": a moved Title under Panel gives
        // object "Panel/Title", field "position".
        if (&o != &instanceRoot) {
            Json props = Json::object();
            writePlacement(props, o, &base);
            for (auto it = props.begin(); it != props.end(); ++it)
                out.push_back({{"object", rel}, {"field", it.key()}, {"value", it.value()}});
        }
        // Overrides can change values but cannot add or remove components or objects, so with
        // unequal counts the walk stops for this object and everything below it. Its placement
        // overrides are already in the list and stay there.
        if (o.componentCount() != base.componentCount() || o.childCount() != base.childCount()) {
            errors_.push_back({file_, here, "",
                               "differs in shape from its template '" + instanceRoot.templateSource() +
                                   "'; cannot be written"});
            return;
        }
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = *o.component(i);
            const Component& b = *base.component(i);
            const ComponentType* type = ComponentRegistry::instance().find(c);
            // Components are paired by index, so the same types must stand in the same order on
            // both sides. A mismatch skips that pair, and the walk goes on.
            if (!type || type != ComponentRegistry::instance().find(b)) {
                errors_.push_back({file_, here, c.typeName(), "component differs from the template's"});
                continue;
            }
            // Each side gets its own root, so a reference to the same relative object comes out
            // equal on both and is not taken for a change.
            WriteContext mine = context(here, instanceRoot), theirs = context(here, baseRoot);
            for (const FieldInfo& f : type->fields) {
                mine.field = type->name + "." + f.name;
                Json value = f.write(c, mine);
                if (value != f.write(b, theirs))
                    out.push_back(
                        {{"object", rel}, {"type", type->name}, {"field", f.name}, {"value", value}});
            }
        }
        // Children are paired by index as well. A template placed inside this one is walked like
        // any other child, so its changes become overrides of the outer placement.
        for (std::size_t i = 0; i < o.childCount(); ++i)
            diff(*o.child(i), *base.child(i), instanceRoot, baseRoot, join(rel, o.child(i)->name()), path,
                 out);
    }

    const std::string& file_;
    ContentErrors& errors_;
    Resources* resources_ = nullptr;
};

}  // namespace

// Null means the top node itself could not be built. Mistakes deeper down still give a tree, so a
// caller that needs to know of them must look at the errors.
Object* buildObjectTree(Resources& resources, const Json& node, const std::string& file,
                        ContentErrors& errors, AssetLinks links) {
    return Builder(resources, file, errors, links).build(node);
}

Json writeObjectTree(const Object& root, Resources& resources, const std::string& file,
                     ContentErrors& errors) {
    Writer w(file, errors);
    w.setResources(&resources);
    // The root is passed twice: as the object to write and as the starting point for references.
    return w.object(root, root, "", true);
}

Object* loadObjectTreeFile(Resources& resources, const std::filesystem::path& file, const std::string& path,
                           ContentErrors& errors, AssetLinks links) {
    const std::string name = file.string();
    auto json = readJsonFile(file, errors);
    if (!json) return nullptr;
    // Nested templates come back here through placeTemplate and the resource loader, so the depth
    // counts the files now being built. Both refusals return before anything is marked as loading,
    // so they need no endLoading.
    if (resources.loadingDepth() >= Resources::kMaxNesting) {
        errors.push_back({name, "", "template",
                          "templates placed inside templates more than " +
                              std::to_string(Resources::kMaxNesting) + " deep"});
        return nullptr;
    }
    // Refused when this path is already being loaded: if A places B and B places A, the second
    // request for A stops here instead of recursing.
    if (!resources.beginLoading(path)) {
        errors.push_back({name, "", "template", "places itself, directly or through other templates"});
        return nullptr;
    }
    Object* root = buildObjectTree(resources, *json, name, errors, links);
    // Must follow every successful beginLoading. An early return added between the two would leave
    // the path marked, and later loads of it would be refused as placing itself.
    resources.endLoading(path);
    return root;
}

std::shared_ptr<Template> AssetKind<Template>::load(Resources& resources, const std::filesystem::path& file,
                                                    const std::string& path, ContentErrors& errors) {
    Object* root = loadObjectTreeFile(resources, file, path, errors);
    // A tree built with errors is still handed out; null comes from an unreadable file, refused
    // nesting or a top node that could not be built.
    return root ? std::make_shared<Template>(*root) : nullptr;
}

std::shared_ptr<TemplateData> AssetKind<TemplateData>::load(Resources& resources, const std::filesystem::path& file,
                                                            const std::string& path, ContentErrors& errors) {
    // LeaveEmpty still checks the type of asset fields but loads nothing for them, so the tree can
    // be examined without its assets.
    Object* root = loadObjectTreeFile(resources, file, path, errors, AssetLinks::LeaveEmpty);
    return root ? std::make_shared<TemplateData>(*root) : nullptr;
}

}  // namespace platform
