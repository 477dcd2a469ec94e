// Actions bound in authored content: a component and the name of one of its parameterless
// operations, such as a button's click calling the developer panel's OnClickLoadLevel:
//
//   "ClickEvent": [{"target": "CheatPanel#CheatController", "method": "OnClickLoadLevel"}]
//
// Component types list the operations content may name in SceneActions (see ui_components.cpp);
// loading checks every binding against that list, so a misspelt name is a content error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/content/field_codec.h"

namespace ui {

struct SceneAction {
    platform::Handle<platform::Component> target;
    std::string method;

    // Calls the operation; a target that has gone is skipped.
    void invoke() const;
};

// The operations of each component type that content may bind to.
class SceneActions {
public:
    using Invoker = std::function<void(platform::Component&)>;

    template <class T>
    static void add(std::string method, void (T::*operation)()) {
        add<T>(std::move(method), [operation](T& t) { (t.*operation)(); });
    }
    template <class T>
    static void add(std::string method, std::function<void(T&)> operation) {
        table().push_back({std::move(method),
                           [](const platform::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                           [operation](platform::Component& c) { operation(dynamic_cast<T&>(c)); }});
    }
    // Calls `method` on `target`; false when its type offers no such operation.
    static bool invoke(platform::Component& target, std::string_view method);
    static bool offers(const platform::Component& target, std::string_view method);

private:
    struct Entry {
        std::string method;
        std::function<bool(const platform::Component&)> accepts;
        Invoker call;
    };
    static std::vector<Entry>& table();
};

// An event's actions: those bound in content, then those added by code, in the order added.
// A copy (a cloned template) keeps the bound ones only: code adds its actions to the objects it
// knows, and a copied closure would still point at the original's owner.
class ActionList {
public:
    std::vector<SceneAction> bound;

    ActionList() = default;
    ActionList(const ActionList& o) : bound(o.bound) {}
    ActionList& operator=(const ActionList& o) {
        bound = o.bound;
        byCode_.clear();
        return *this;
    }

    void add(std::function<void()> action) { byCode_.push_back(std::move(action)); }
    // Drops the actions added by code; the bound ones stay.
    void removeCodeActions() { byCode_.clear(); }
    std::size_t codeActionCount() const { return byCode_.size(); }
    void invoke() const;
    void operator()() const { invoke(); }

private:
    std::vector<std::function<void()>> byCode_;
};

}  // namespace ui

namespace platform {

// An array of {"target": "path#Type", "method": "Name"}.
template <>
struct Codec<ui::ActionList> {
    static void read(ui::ActionList& v, const Json& j, const ReadContext& ctx);
    static Json write(const ui::ActionList& v, const WriteContext& ctx);
};

}  // namespace platform
