// The component types that content may name, with their fields in order. One description serves
// reading templates and writing them back.
//
//   registry.add<Image>("Image").field("color", &Image::color).field("sprite", &Image::sprite);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/content/field_codec.h"

namespace platform {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, const ReadContext&)> read;
    std::function<Json(const Component&, const WriteContext&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // A fresh instance: what an absent field means, so the writer can leave defaults out.
    std::unique_ptr<Component> prototype;

    const FieldInfo* field(std::string_view name) const;
};

class ComponentRegistry {
public:
    // Holds the engine's own component types from the start; game layers add theirs at start-up.
    static ComponentRegistry& instance();

    template <class T>
    class Builder {
    public:
        template <class M, class C>
        Builder& field(std::string name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
            type_->fields.push_back({std::move(name),
                                     [member](Component& c, const Json& j, const ReadContext& ctx) {
                                         Codec<M>::read(static_cast<T&>(c).*member, j, ctx);
                                     },
                                     [member](const Component& c, const WriteContext& ctx) -> Json {
                                         return Codec<M>::write(static_cast<const T&>(c).*member, ctx);
                                     }});
            return *this;
        }
        // A field read and written through accessors (for state kept behind a setter).
        template <class V>
        Builder& property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
            using Value = std::remove_cvref_t<V>;
            type_->fields.push_back({std::move(name),
                                     [get, set](Component& c, const Json& j, const ReadContext& ctx) {
                                         Value v = (static_cast<T&>(c).*get)();
                                         Codec<Value>::read(v, j, ctx);
                                         (static_cast<T&>(c).*set)(v);
                                     },
                                     [get](const Component& c, const WriteContext& ctx) -> Json {
                                         return Codec<Value>::write((static_cast<const T&>(c).*get)(), ctx);
                                     }});
            return *this;
        }

    private:
        friend class ComponentRegistry;
        explicit Builder(ComponentType* type) : type_(type) {}
        ComponentType* type_;
    };

    // Registers T under `name` (a second registration of the name replaces the first).
    template <class T>
    Builder<T> add(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->create = [] { return std::make_unique<T>(); };
        type->prototype = std::make_unique<T>();
        return Builder<T>(insert(std::move(type)));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const Component& c) const;
    std::vector<std::string> names() const;

private:
    ComponentRegistry();
    ComponentType* insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

// The engine's own types (widgets, cameras, colliders, ...); called by the registry itself.
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
