// Components: the behaviour attached to scene objects, called by the engine at fixed moments.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/util/handle.h"
#include "platform/scene/object.h"
#include "platform/time/routine.h"

namespace platform {

class Collider;
class Engine;

class Component : public Referent {
public:
    Component() = default;
    // A copy (made when a template is cloned) belongs to no object yet and has run no hook.
    Component(const Component& o) : Referent(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Engine& engine() const { return object_->engine(); }
    // A disabled component gets no ticks; its routines keep running (deactivating the object stops them).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and its activation hook has run.
    bool isActiveAndEnabled() const { return active_; }
    bool destroyPending() const { return destroyPending_; }

    // Starts a routine owned by this component. Refused (empty handle, warning) when the object is
    // inactive, as the routine would be stopped at once anyway.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& routine);
    void stopAllRoutines();

    // A copy of this component for a clone; see ComponentOf.
    virtual std::unique_ptr<Component> clone() const = 0;
    // The type's name, for logs and state dumps.
    virtual const char* typeName() const { return "Component"; }
    // What a player sees of it, added to its object's entry in a state dump ("image", "wears").
    virtual void dumpSeen(nlohmann::ordered_json& /*entry*/) const {}

    // Hooks, in the order the engine calls them (docs/ARCHITECTURE.md):
    virtual void OnCreate() {}      // the first time the object is active in the hierarchy
    virtual void OnActivate() {}    // each time the component becomes active and enabled
    virtual void OnStart() {}       // once, at the start of the first frame after its first activation
    // every frame while active and enabled; the empty default takes the component off the
    // engine's tick list (so an override must not call it)
    virtual void OnTick() { skipsTick_ = true; }
    // every frame, after routines, tweens and triggers (the same for the default)
    virtual void OnLateTick() { skipsLateTick_ = true; }
    virtual void OnDeactivate() {}  // each time it stops being active and enabled
    virtual void OnTriggerEnter(Collider& /*other*/) {}  // a collider of ours started to touch `other`
    virtual void OnTriggerExit(Collider& /*other*/) {}   // ... and stopped touching it
    virtual void OnPause() {}                            // the app went to the background
    virtual void OnResume() {}                           // the app came back
    virtual void OnDestroy() {}  // the object or component goes (only if OnCreate ran)

private:
    friend class Engine;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool skipsTick_ = false, skipsLateTick_ = false;
};

// Base for concrete components: gives them clone() through their copy constructor. Handles among
// the copied fields that point into the template are redirected to the clone.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
