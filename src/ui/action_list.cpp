/*
 * Runs actions that content names by component and method, and reads and writes them as JSON. The
 * operations live in one shared table, where an entry matches when its method name is equal and
 * its type test accepts the target. Reading checks each binding against that table once targets
 * have resolved, and invoking looks it up again by name, so a type's operations must be added
 * before either happens.
 */
#include "ui/action_list.h"

#include "platform/util/log.h"

namespace ui {

using platform::Component;

std::vector<SceneActions::Entry>& SceneActions::table() {
    // Built on first use, so operations can be added during static initialisation, whatever order
    // that runs in.
    static std::vector<Entry> entries;
    return entries;
}

bool SceneActions::offers(const Component& target, std::string_view method) {
    for (const Entry& e : table())
        if (e.method == method && e.accepts(target)) return true;
    return false;
}

bool SceneActions::invoke(Component& target, std::string_view method) {
    // The type test is a dynamic_cast, so a derived component also offers its base's operations.
    // If both list the same name, the entry added first runs.
    for (const Entry& e : table())
        if (e.method == method && e.accepts(target)) {
            Invoker call = e.call;  // the table may grow while the action runs
            call(target);
            return true;
        }
    return false;
}

void SceneAction::invoke() const {
    Component* c = target.get();
    if (!c) return;
    if (!SceneActions::invoke(*c, method))
        platform::logWarning(std::string("ActionList: ") + platform::componentTypeName(*c) + " on '" +
                             c->object().path() + "' offers no action '" + method + "'");
}

void ActionList::invoke() const {
    // Copies: an action may rewire this very list.
    const std::vector<SceneAction> authored = bound;
    const std::vector<std::function<void()>> added = byCode_;
    // Content's actions run before those of code. One added or dropped during the run counts from
    // the next invoke.
    for (const SceneAction& a : authored) a.invoke();
    for (const auto& f : added)
        if (f) f();
}

}  // namespace ui

namespace platform {

void Codec<ui::ActionList>::read(ui::ActionList& v, const Json& j, const ReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected a list of actions, found " + j.dump());
    v.bound.clear();
    v.bound.resize(j.size());  // elements keep their addresses: the references resolve later
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext item = ctx;
        // Names the element in messages: the second action of ClickEvent is "ClickEvent[1]".
        item.field = ctx.field + "[" + std::to_string(i) + "]";
        const Json& e = j[i];
        if (!e.is_object()) {
            item.error("expected {\"target\": \"path#Type\", \"method\": \"Name\"}, found " + e.dump());
            continue;
        }
        // An unknown key is reported but the action is still read; a missing target or method
        // leaves the element empty, and invoking it does nothing.
        for (const auto& entry : e.items())
            if (entry.key() != "target" && entry.key() != "method")
                item.error("unknown key '" + entry.key() + "'");
        if (!e.contains("target") || e.at("target").is_null() || !e.contains("method")) {
            item.error("an action needs a \"target\" and a \"method\"");
            continue;
        }
        ui::SceneAction& action = v.bound[i];
        Codec<std::string>::read(action.method, e.at("method"), item);
        Codec<Handle<Component>>::read(action.target, e.at("target"), item);
        // Runs after the target's own reference has resolved (deferred work runs in order).
        if (item.deferred)
            item.deferred->push_back([&action, item] {
                if (!action.target) return;  // already reported
                if (!ui::SceneActions::offers(*action.target, action.method))
                    item.error(std::string(componentTypeName(*action.target)) + " offers no action '" +
                               action.method + "'");
            });
    }
}

// Only the bound actions are written; those added by code have no name to save.
Json Codec<ui::ActionList>::write(const ui::ActionList& v, const WriteContext& ctx) {
    Json out = Json::array();
    WriteContext item = ctx;
    for (std::size_t i = 0; i < v.bound.size(); ++i) {
        item.field = ctx.field + "[" + std::to_string(i) + "]";
        out.push_back(Json{{"target", Codec<Handle<Component>>::write(v.bound[i].target, item)},
                           {"method", v.bound[i].method}});
    }
    return out;
}

}  // namespace platform
