// A scene: an ordered list of root objects. The engine keeps the active scene, the scene of objects
// kept across scene changes, and a dormant scene that holds templates (never ticked).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace platform {

class Scene {
public:
    Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}
    Scene(const Scene&) = delete;
    const std::string& name() const { return name_; }
    // Objects in a dormant scene are never active in the hierarchy: no hooks, ticks or routines.
    bool live() const { return live_; }
    std::size_t rootCount() const { return roots_.size(); }
    Object* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    Object* findRoot(std::string_view name) const;
    // A path from the scene's roots, such as "Canvas/Book/Page0".
    Object* find(std::string_view path) const;

private:
    friend class Object;
    friend class Engine;
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace platform
