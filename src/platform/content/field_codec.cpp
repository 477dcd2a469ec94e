/*
 * Holds the parts of the field codecs that need no template, and the contexts that place an error
 * in its file, object and field. WriteContext::pathOf and ReadContext::resolvePath are inverses: a
 * path written by one must lead the other to the same object. The value readers here leave the
 * field untouched when the JSON does not fit.
 */
#include "platform/content/field_codec.h"

#include <cmath>
#include <cstdio>

#include "platform/content/component_registry.h"
#include "platform/assets/content_reader.h"

namespace platform {

void ReadContext::error(std::string message) const {
    if (errors) errors->push_back({file, objectPath, field, std::move(message)});
}

Object* ReadContext::resolvePath(const std::string& path) const {
    if (!root) return nullptr;
    if (path.empty()) return root;
    Object* o = root->find(path);
    if (!o) error("no object '" + path + "' in this file");
    return o;
}

void WriteContext::error(std::string message) const {
    if (errors) errors->push_back({file, objectPath, field, std::move(message)});
}

std::optional<std::string> WriteContext::pathOf(const Object& target) const {
    if (!root) return std::nullopt;
    std::vector<const Object*> chain;
    // Climbs from the target to the root, so the names are collected in reverse; the root's own
    // name is left out and the root itself becomes "". Running past the topmost parent means the
    // target is not below the root.
    for (const Object* o = &target; o != root; o = o->parent()) {
        if (!o) {
            error("refers to '" + target.name() + "', which is outside this file");
            return std::nullopt;
        }
        chain.push_back(o);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    // A path names the first child of each name; an object behind a namesake cannot be named.
    if (!path.empty() && root->find(path) != &target) {
        // With two children named "Door", the second would also be written as "Door" and read back
        // as the first.
        error("refers to '" + path + "', which an earlier object of the same name hides");
        return std::nullopt;
    }
    return path;
}

// Used both to write "path#Type" and to match it in findComponentByType, so the two sides agree on
// the name.
const char* componentTypeName(const Component& c) {
    const ComponentType* t = ComponentRegistry::instance().find(c);
    return t ? t->name.c_str() : c.typeName();
}

Component* findComponentByType(const Object& o, std::string_view typeName) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (componentTypeName(*o.component(i)) == typeName) return o.component(i);
    return nullptr;
}

namespace {
// May have filled part of `out` when it returns false, so callers read into a local array and
// assign only on success. The range check comes before the cast because converting a double beyond
// float's range is undefined.
bool readFloats(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !fitsFloat<float>(j[i].get<double>())) return false;
        out[i] = float(j[i].get<double>());
    }
    return true;
}
}  // namespace

void Codec<Vec2>::read(Vec2& v, const Json& j, const ReadContext& ctx) {
    float f[2];
    if (readFloats(j, f, 2))
        v = {f[0], f[1]};
    else
        ctx.error("expected [x, y], found " + j.dump());
}

void Codec<Vec3>::read(Vec3& v, const Json& j, const ReadContext& ctx) {
    float f[3];
    if (readFloats(j, f, 3))
        v = {f[0], f[1], f[2]};
    else
        ctx.error("expected [x, y, z], found " + j.dump());
}

void Codec<Color>::read(Color& v, const Json& j, const ReadContext& ctx) {
    auto c = j.is_string() ? parseHexColor(j.get<std::string>()) : std::nullopt;
    if (!c) return ctx.error("expected a colour \"#rrggbbaa\", found " + j.dump());
    v = *c;
}

Json Codec<Color>::write(Color v, const WriteContext&) {
    // Clamping keeps each channel to two hex digits, which buf's ten bytes rely on: '#', eight
    // digits and the terminator. A channel of 0.5 gives 127.5, rounds to 128 and is written as
    // "80".
    auto byte = [](float x) { return unsigned(std::lround(std::clamp(x, 0.f, 1.f) * 255)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(v.r), byte(v.g), byte(v.b), byte(v.a));
    return std::string(buf);
}

void Codec<Ease>::read(Ease& v, const Json& j, const ReadContext& ctx) {
    auto e = j.is_string() ? easeFromName(j.get<std::string>()) : std::nullopt;
    if (e)
        v = *e;
    else
        ctx.error("expected an ease name such as \"OutQuad\", found " + j.dump());
}

}  // namespace platform
