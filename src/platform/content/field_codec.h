// How one field of a component is read from and written to content JSON.
//
//   numbers, bools, strings    as themselves; enumerations as their integer value
//   Vec2, Vec3                 [x, y] and [x, y, z]
//   Color                      "#rrggbbaa" (or "#rrggbb")
//   Ease                       its name ("OutQuad")
//   Handle<Object>             the object's path from the file's root ("" is the root), or null
//   Handle<T> of a component   "path#Type", the first component of that type on the object
//   AssetRef<T>                the asset's resource path, or null
//   std::vector<X>             an array of X
//   records (see record.h)     their JSON form
//
// References to objects are resolved once the whole file is built, so they may point forward.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/scene/component.h"
#include "platform/util/content_error.h"
#include "platform/time/ease.h"
#include "platform/util/handle.h"
#include "platform/util/json.h"
#include "platform/util/math.h"
#include "platform/scene/object.h"
#include "platform/save/record.h"
#include "platform/assets/resources.h"

namespace platform {

// Where a value is being read: for error messages, asset loading and deferred references.
struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string field;  // "Image.sprite"
    ContentErrors* errors = nullptr;
    Resources* resources = nullptr;
    Object* root = nullptr;  // paths in references start here
    // Run after the file is built; each resolves one reference.
    std::vector<std::function<void()>>* deferred = nullptr;

    void error(std::string message) const;
    // The object at `path` from the root, or nullptr with an error.
    Object* resolvePath(const std::string& path) const;
};

struct WriteContext {
    std::string file;
    std::string objectPath;
    std::string field;
    ContentErrors* errors = nullptr;
    const Object* root = nullptr;

    void error(std::string message) const;
    // The path of `target` from the root, or nothing (with an error) when it lies outside.
    std::optional<std::string> pathOf(const Object& target) const;
};

// The registered type name of a component, for "path#Type" references.
const char* componentTypeName(const Component& c);
Component* findComponentByType(const Object& o, std::string_view typeName);

template <class T, class = void>
struct Codec;

// A finite number that T can hold.
template <class T>
bool fitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<T>::max());
}

namespace detail {
inline const char* jsonTypeName(const Json& j) {
    return j.type_name();
}
}  // namespace detail

template <>
struct Codec<bool> {
    static void read(bool& v, const Json& j, const ReadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.error(std::string("expected true or false, found ") + detail::jsonTypeName(j));
    }
    static Json write(bool v, const WriteContext&) { return v; }
};

// Numbers are range-checked against their field: a layer of 1e300 is an error, never a cast.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& v, const Json& j, const ReadContext& ctx) {
        std::string problem;
        if (!detail::readInteger(v, j, problem)) ctx.error(problem);
    }
    static Json write(T v, const WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_number())
            ctx.error(std::string("expected a number, found ") + detail::describeFound(j));
        else if (!fitsFloat<T>(j.get<double>()))
            ctx.error(detail::expected("a number in the range of the field", j));
        else
            v = T(j.get<double>());
    }
    static Json write(T v, const WriteContext&) {
        if constexpr (std::is_same_v<T, float>)
            return floatJson(v);
        else
            return v;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T> && !std::is_same_v<T, Ease>>> {
    static void read(T& v, const Json& j, const ReadContext& ctx) {
        std::underlying_type_t<T> raw{};
        std::string problem;
        if (detail::readInteger(raw, j, problem))
            v = static_cast<T>(raw);
        else
            ctx.error("expected an enumeration number: " + problem);
    }
    static Json write(T v, const WriteContext&) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct Codec<std::string> {
    static void read(std::string& v, const Json& j, const ReadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_null())
            v.clear();
        else
            ctx.error(std::string("expected a string, found ") + j.dump());
    }
    static Json write(const std::string& v, const WriteContext&) { return v; }
};

template <>
struct Codec<Vec2> {
    static void read(Vec2& v, const Json& j, const ReadContext& ctx);
    static Json write(Vec2 v, const WriteContext&) { return Json::array({floatJson(v.x), floatJson(v.y)}); }
};

template <>
struct Codec<Vec3> {
    static void read(Vec3& v, const Json& j, const ReadContext& ctx);
    static Json write(Vec3 v, const WriteContext&) {
        return Json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)});
    }
};

template <>
struct Codec<Color> {
    static void read(Color& v, const Json& j, const ReadContext& ctx);
    static Json write(Color v, const WriteContext&);
};

template <>
struct Codec<Ease> {
    static void read(Ease& v, const Json& j, const ReadContext& ctx);
    static Json write(Ease v, const WriteContext&) { return std::string(easeName(v)); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_array()) return ctx.error(std::string("expected a list, found ") + j.dump());
        // Elements keep their addresses once read (deferred references point at them).
        v.clear();
        v.resize(j.size());
        ReadContext item = ctx;
        for (std::size_t i = 0; i < j.size(); ++i) {
            item.field = ctx.field + "[" + std::to_string(i) + "]";
            Codec<T>::read(v[i], j[i], item);
        }
    }
    static Json write(const std::vector<T>& v, const WriteContext& ctx) {
        Json out = Json::array();
        WriteContext item = ctx;
        for (std::size_t i = 0; i < v.size(); ++i) {
            item.field = ctx.field + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<T, bool>)
                out.push_back(bool(v[i]));
            else
                out.push_back(Codec<T>::write(v[i], item));
        }
        return out;
    }
};

template <>
struct Codec<Handle<Object>> {
    static void read(Handle<Object>& v, const Json& j, const ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.error("expected an object path or null, found " + j.dump());
        if (!ctx.deferred) return;
        ctx.deferred->push_back([&v, path = j.get<std::string>(), ctx] {
            if (Object* o = ctx.resolvePath(path)) v = o;
        });
    }
    static Json write(const Handle<Object>& v, const WriteContext& ctx) {
        if (!v) return nullptr;
        auto path = ctx.pathOf(*v);
        return path ? Json(*path) : Json(nullptr);
    }
};

template <class T>
struct Codec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Handle<T>& v, const Json& j, const ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.error("expected \"path#Type\" or null, found " + j.dump());
        const std::string text = j.get<std::string>();
        const auto hash = text.rfind('#');
        if (hash == std::string::npos) return ctx.error("expected \"path#Type\", found \"" + text + "\"");
        if (!ctx.deferred) return;
        ctx.deferred->push_back([&v, path = text.substr(0, hash), type = text.substr(hash + 1), ctx] {
            Object* o = ctx.resolvePath(path);
            if (!o) return;
            auto* c = dynamic_cast<T*>(findComponentByType(*o, type));
            if (!c) return ctx.error("no suitable " + type + " on '" + path + "'");
            v = c;
        });
    }
    static Json write(const Handle<T>& v, const WriteContext& ctx) {
        if (!v) return nullptr;
        auto path = ctx.pathOf(v->object());
        if (!path) return nullptr;
        return *path + "#" + componentTypeName(*v);
    }
};

template <class T>
struct Codec<AssetRef<T>> {
    static void read(AssetRef<T>& v, const Json& j, const ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) return ctx.error("expected a resource path or null, found " + j.dump());
        if (!ctx.resources) return;
        ContentErrors why;
        v = ctx.resources->load<T>(j.get<std::string>(), &why);
        if (!v) {
            std::string reason = why.empty() ? "" : ": " + why.front().describe();
            ctx.error("cannot load " + std::string(AssetKind<T>::name) + " '" + j.get<std::string>() + "'" +
                      reason);
            if (!why.empty()) why.erase(why.begin());
        }
        // The rest of what is wrong with the asset, also when it loaded anyway.
        if (ctx.errors) ctx.errors->insert(ctx.errors->end(), why.begin(), why.end());
    }
    static Json write(const AssetRef<T>& v, const WriteContext&) {
        return v ? Json(v->resourcePath()) : Json(nullptr);
    }
};

template <class R>
struct Codec<R, std::enable_if_t<Record<R>>> {
    static void read(R& v, const Json& j, const ReadContext& ctx) {
        if (!j.is_object())
            return ctx.error("expected a " + std::string(R::recordName) + " object, found " + j.dump());
        ContentErrors problems;
        fromJson(v, j, &problems, "");
        for (const ContentError& e : problems) ctx.error(e.field + ": " + e.message);
    }
    static Json write(const R& v, const WriteContext&) { return toJson(v); }
};

}  // namespace platform
