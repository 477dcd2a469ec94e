/*
 * Owns the scenes and drives the life of their objects: building, cloning, switching on and off,
 * ticking and freeing. step() runs one frame in a fixed order of phases. Activity flows down the
 * tree through refreshActivity(), and syncComponent() turns each change into hooks; both move the
 * hierarchy version on, which makes the cached tick lists stale. destroy() only marks and queues,
 * and sweepDestroyed() runs the hooks and frees late in the frame, so references stay usable
 * through the phases before it.
 */
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/scene/input.h"
#include "platform/util/log.h"
#include "platform/scene/physics.h"
#include "platform/scene/tween.h"

namespace platform {

namespace {
using Slot = ServiceSlot<Engine>;
}

Engine::Engine(EngineConfig config)
    : screenSize_(config.screenSize),
      keptScene_(std::make_unique<Scene>("Kept", true)),
      activeScene_(std::make_unique<Scene>("Untitled", true)),
      templateScene_(std::make_unique<Scene>("Templates", false)),
      input_(std::make_unique<Input>()),
      events_(std::make_unique<EventSystem>(*this)),
      tweens_(std::make_unique<Tweens>()),
      physics_(std::make_unique<Physics>(*this)) {
    // The members are built before this runs, so EventSystem and Physics are constructed with an
    // engine that Engine::current() does not return yet.
    setCurrent(this);
}

Engine::~Engine() {
    // Routines and tweens hold handles and callbacks into objects: end them before the objects go.
    // Objects get their deactivation and destruction hooks, so that they let go of anything shared.
    for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
        for (auto& r : s->roots_) markDestroy(*r);
        // By index, because a hook may add a root and move the vector's storage; the new root then
        // gets its turn too. All roots are marked beforehand, so a destroy() on one of them from a
        // hook returns at once.
        for (std::size_t i = 0; i < s->roots_.size(); ++i) runDestroyHooks(*s->roots_[i]);
    }
    routines_.stopAll();
    tweens_->killAll();
    activeScene_->roots_.clear();
    keptScene_->roots_.clear();
    templateScene_->roots_.clear();
    // Its parts may ask for the engine as they go: by then it is not this one.
    leaveSlot();
}

// Needs an engine to exist, as the slot is dereferenced unchecked; ask exists() first where that
// is not certain. The clocks below answer 0 instead.
Engine& Engine::current() {
    return *Slot::current();
}
bool Engine::exists() {
    return Slot::inUse();
}

namespace detail {
double gameClock() {
    const Engine* engine = Slot::current();
    return engine ? engine->time().gameTime : 0;
}
double realClock() {
    const Engine* engine = Slot::current();
    return engine ? engine->time().realTime : 0;
}
}  // namespace detail

bool RoutineHandle::running() const {
    Engine* engine = Slot::current();
    return engine && engine->routines().running(*this);
}

Camera* Engine::mainCamera() const {
    return mainCamera_.get();
}
void Engine::setMainCamera(Camera* camera) {
    mainCamera_ = camera;
}

// ---- objects ----

Object& Engine::createObject(std::string name, Object* parent) {
    if (!parent) return createObjectIn(*activeScene_, std::move(name));
    auto o = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& ref = *o;
    parent->adopt(std::move(o), parent->children_.size());
    refreshActivity(ref);
    return ref;
}

Object& Engine::createObjectIn(Scene& scene, std::string name) {
    auto o = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& ref = *o;
    // Set before refreshActivity(), which for an object without a parent reads the activity from
    // its scene.
    o->scene_ = &scene;
    scene.roots_.push_back(std::move(o));
    refreshActivity(ref);
    return ref;
}

// First half of a clone: copies the objects and only lists their components. Fields are written
// directly, not through setters, so nothing reacts to a half-built tree. Whatever is pending
// destruction is left out.
void Engine::cloneStructure(const Object& from, Object& to, detail::CloneRemap& remap,
                            std::vector<std::pair<const Component*, Object*>>& comps) {
    to.activeSelf_ = from.activeSelf_;
    to.layer_ = from.layer_;
    to.localPosition_ = from.localPosition_;
    to.localEuler_ = from.localEuler_;
    to.localScale_ = from.localScale_;
    to.templateSource_ = from.templateSource_;
    to.rect_ = from.rect_;
    remap.map[detail::CloneRemap::key(from.refId())] = to.refId();
    for (auto& c : from.components_) {
        if (c->destroyPending_) continue;
        // The identity is reserved before the component exists, so a handle in a component copied
        // earlier can already be redirected to this one.
        remap.map[detail::CloneRemap::key(c->refId())] = detail::Registry::instance().reserve();
        comps.push_back({c.get(), &to});
    }
    for (auto& ch : from.children_) {
        if (ch->destroyPending_) continue;
        auto copy = std::unique_ptr<Object>(new Object(*this, ch->name_));
        Object& ref = *copy;
        copy->parent_ = &to;
        to.children_.push_back(std::move(copy));
        cloneStructure(*ch, ref, remap, comps);
    }
}

std::unique_ptr<Object> Engine::cloneDetached(const Object& original, detail::CloneRemap& remap,
                                              std::vector<std::pair<const Component*, Object*>>& comps) {
    auto root = std::unique_ptr<Object>(new Object(*this, original.name_));
    cloneStructure(original, *root, remap, comps);
    return root;
}

// Second half of a clone, run once the map knows every object and component of the copy. Handles
// copied by the component copy constructors look up their new targets through activeRemap.
void Engine::cloneComponents(detail::CloneRemap& remap,
                             std::vector<std::pair<const Component*, Object*>>& comps) {
    // Put back at the end, so a clone made while another is under way does not lose the outer map.
    detail::CloneRemap* outer = detail::activeRemap;
    detail::activeRemap = &remap;
    for (auto& [from, to] : comps) {
        remap.pendingIdentity = remap.map[detail::CloneRemap::key(from->refId())];
        std::unique_ptr<Component> c = from->clone();
        if (remap.pendingIdentity) {  // clone() built nothing: give the reserved slot back
            detail::Registry::instance().remove(remap.pendingIdentity);
            remap.pendingIdentity = {};
        }
        if (!c) continue;
        // Set only after clone(), so object() and engine() cannot be used in a component's copy
        // constructor.
        c->object_ = to;
        to->components_.push_back(std::move(c));
    }
    detail::activeRemap = outer;
}

Object& Engine::instantiate(const Object& original, Object* parent, bool keepWorld) {
    // Build the whole copy detached (so no hook sees half of it), then attach it, which runs the
    // activation hooks of the copy in hierarchy order.
    detail::CloneRemap remap;
    std::vector<std::pair<const Component*, Object*>> comps;
    auto root = cloneDetached(original, remap, comps);
    Object& ref = *root;
    cloneComponents(remap, comps);

    Vec3 worldPos = original.position(), worldEuler = original.eulerAngles();
    Vec3 worldScale = original.lossyScale();
    if (parent) {
        parent->adopt(std::move(root), parent->children_.size());
    } else {
        root->setSceneRecursive(activeScene_.get());
        activeScene_->roots_.push_back(std::move(root));
    }
    if (keepWorld) {
        ref.setPosition(worldPos);
        ref.setEulerAngles(worldEuler);
        Vec3 ps = ref.parent_ ? ref.parent_->lossyScale() : Vec3::one();
        // Local scale is the wanted world scale over the parent's: world 2 under a parent of 4
        // gives 0.5. A parent scale of 0 counts as 1 to avoid dividing by zero.
        ref.setLocalScale({worldScale.x / (ps.x ? ps.x : 1), worldScale.y / (ps.y ? ps.y : 1),
                           worldScale.z / (ps.z ? ps.z : 1)});
    }
    // Comes after the placement, so the hooks it runs find the copy at its final position,
    // rotation and scale.
    refreshActivity(ref);
    return ref;
}

std::vector<Object*> Engine::instantiateChildrenAsRoots(const Object& holder) {
    // One map for all the children, so a handle from one child into a sibling is redirected to the
    // sibling's copy.
    detail::CloneRemap remap;
    std::vector<std::pair<const Component*, Object*>> comps;
    std::vector<std::unique_ptr<Object>> copies;
    for (auto& ch : holder.children_)
        if (!ch->destroyPending_) copies.push_back(cloneDetached(*ch, remap, comps));
    cloneComponents(remap, comps);
    // All copies become roots before the first is activated, so its hooks can find the others.
    // Handles are kept because such a hook may also free a later copy, which is then left out of
    // the result.
    std::vector<Handle<Object>> placed;
    for (auto& c : copies) {
        placed.emplace_back(c.get());
        c->setSceneRecursive(activeScene_.get());
        activeScene_->roots_.push_back(std::move(c));
    }
    std::vector<Object*> out;
    for (auto& h : placed)
        if (Object* o = h.get()) {
            refreshActivity(*o);
            out.push_back(o);
        }
    return out;
}

void Engine::destroyDormant(Object& object) {
    // A template is freed here, when `self` leaves scope, without hooks or queue, so the reference
    // is dead after the call. An object elsewhere takes the normal deferred way.
    if (object.scene_ != templateScene_.get()) return destroy(object);
    std::unique_ptr<Object> self;
    object.detachFromParent(self);
}

void Engine::markDestroy(Object& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) c->destroyPending_ = true;
    for (auto& ch : o.children_) markDestroy(*ch);
}

void Engine::destroy(Object& object) {
    // Also true for anything below an object already marked, since markDestroy() covers the
    // subtree: it goes with that object and needs no entry of its own.
    if (object.destroyPending_) return;
    markDestroy(object);
    // Nothing is switched off yet: the object stays active, and its components still tick, until
    // sweepDestroyed() reaches it.
    destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponentQueue_.push_back(&component);
}

void Engine::resetActiveScene(std::string name) {
    if (inFrame_ && !atFrameEnd_) {
        logWarning("Engine: scene reset to '" + name + "' asked for inside the frame; it happens at the frame's end");
        // By the time this runs atFrameEnd_ is true, so the repeated call passes the check above
        // and does the reset.
        onEndOfFrame([this, name = std::move(name)]() mutable { resetActiveScene(std::move(name)); });
        return;
    }
    // Hooks of the old scene see it still standing; handles into it read empty afterwards.
    for (auto& r : activeScene_->roots_) markDestroy(*r);
    // activeScene_ is still the old scene here, so a root that a hook creates lands in it, is
    // reached by this loop and goes with the rest.
    for (std::size_t i = 0; i < activeScene_->roots_.size(); ++i) runDestroyHooks(*activeScene_->roots_[i]);
    activeScene_->roots_.clear();
    activeScene_ = std::make_unique<Scene>(std::move(name), true);
}

void Engine::keepAcrossScenes(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    // The whole tree moves, not just the object asked for, and a tree that is already kept stays
    // where it is.
    if (root->scene_ == keptScene_.get()) return;
    std::unique_ptr<Object> self;
    root->detachFromParent(self);
    root->setSceneRecursive(keptScene_.get());
    keptScene_->roots_.push_back(std::move(self));
}

// ---- lifecycle ----

void Engine::refreshActivity(Object& o) {
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : (o.scene_ && o.scene_->live());
    // An object pending destruction cannot become active any more, but one that is active stays so
    // until its destroy hooks switch it off.
    bool want = o.activeSelf_ && parentActive && !(o.destroyPending_ && !o.activeInHierarchy_);
    // No change ends the walk here: the children's activity depends on this object's, so it has
    // not changed through it either.
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    touchHierarchy();
    // Routines end before the OnDeactivate hooks below run. Disabling a single component does not
    // pass here, so its routines go on.
    if (!want)
        for (auto& c : o.components_) routines_.stopAllOwnedBy(c->refId());
    // Hooks may add components, re-parent children or change activity again; index loops and a
    // snapshot of the children keep us on what is there, and each step re-reads the state.
    for (std::size_t i = 0; i < o.components_.size(); ++i) syncComponent(*o.components_[i]);
    if (o.children_.empty()) return;
    std::vector<Handle<Object>> children;
    children.reserve(o.children_.size());
    for (auto& ch : o.children_) children.emplace_back(ch.get());
    for (auto& h : children)
        if (Object* ch = h.get(); ch && ch->parent_ == &o) refreshActivity(*ch);
}

void Engine::syncComponent(Component& c) {
    Object& o = *c.object_;
    // Looks at the object only, so a disabled component gets OnCreate too. The flag is set before
    // the call, so a nested sync cannot run the hook twice.
    if (o.activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Worked out after OnCreate, which may have disabled or destroyed the component.
    bool want = c.enabled_ && o.activeInHierarchy_ && !c.destroyPending_;
    if (want != c.active_) touchHierarchy();
    if (want && !c.active_) {
        // Set before the hook: if OnActivate calls setEnabled(false), the nested sync sees an
        // active component and runs OnDeactivate properly.
        c.active_ = true;
        // A component switched off and on before its first start is queued twice; runStarts()
        // skips the second entry by started_.
        if (!c.started_) pendingStart_.emplace_back(&c);
        c.OnActivate();
    } else if (!want && c.active_) {
        c.active_ = false;
        c.OnDeactivate();
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) engine().syncComponent(*this);
}

Component::~Component() = default;

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) {
        logWarning("routine not started: '" + (object_ ? object_->path() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    return engine().routines().start(refId(), std::move(routine));
}

void Component::stopRoutine(RoutineHandle& routine) {
    if (object_) engine().routines().stop(routine);
    routine = {};
}

void Component::stopAllRoutines() {
    if (object_) engine().routines().stopAllOwnedBy(refId());
}

void Engine::runStarts() {
    // Starts may activate more components; those start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // One that was switched off before its turn is dropped, but its started_ is still false,
        // so the next activation queues it again.
        if (!c || c->started_ || !c->active_) continue;
        c->started_ = true;
        // The tick lists take only started components, so they must be built again to include this
        // one.
        touchHierarchy();
        c->OnStart();
    }
    pendingStart_.clear();
}

void Engine::runTicks(bool late) {
    if (tickListVersion_ != hierarchyVersion_) {
        tickList_.clear();
        lateTickList_.clear();
        forEachActiveObject([this](Object& o) {
            for (auto& c : o.components_) {
                if (!c->active_ || !c->started_) continue;
                if (!c->skipsTick_) tickList_.push_back(c.get());
                if (!c->skipsLateTick_) lateTickList_.push_back(c.get());
            }
        });
        tickListVersion_ = hierarchyVersion_;
    }
    // Anything freed moves the version on, so the pointers are valid; a component switched off by
    // an earlier tick this frame is skipped, one switched on waits for the next list.
    const std::vector<Component*>& list = late ? lateTickList_ : tickList_;
    bool emptyHooks = false;
    // Components and their objects lie scattered on the heap: ask for them a few steps ahead.
    const std::size_t n = list.size();
    // Component 8 is asked for at step 0 and its object's placement at step 4, when reading
    // object_ from it should no longer stall.
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) prefetch(list[i + 8]);
        if (i + 4 < n) list[i + 4]->object_->prefetchPlacement();
        Component* c = list[i];
        if (!c->active_) continue;
        if (late) {
            c->OnLateTick();
            emptyHooks |= c->skipsLateTick_;
        } else {
            c->OnTick();
            emptyHooks |= c->skipsTick_;
        }
    }
    // After the tick pass this already makes the late pass of the same frame rebuild both lists.
    if (emptyHooks) tickListVersion_ = ~std::uint64_t(0);  // the next list leaves them out
}

void Engine::runDestroyHooks(Object& o) {
    // Deactivation first (as for any object that goes inactive), then the destruction hooks.
    bool wasActive = o.activeInHierarchy_;
    if (wasActive) {
        // Written directly and then refreshed, so the whole subtree gets OnDeactivate while it is
        // still attached and complete.
        o.activeSelf_ = false;
        refreshActivity(o);
    }
    std::vector<Object*> all;
    auto collect = [&all](auto& self, Object& x) -> void {
        all.push_back(&x);
        for (auto& ch : x.children_) self(self, *ch);
    };
    collect(collect, o);
    for (Object* x : all) {
        for (std::size_t i = 0; i < x->components_.size(); ++i) {
            Component& c = *x->components_[i];
            routines_.stopAllOwnedBy(c.refId());
            // Cleared before the call, so OnDestroy runs at most once, and not for a component
            // whose object was never active.
            if (c.created_) {
                c.created_ = false;
                c.OnDestroy();
            }
        }
    }
}

void Engine::destroyNow(Object& o) {
    runDestroyHooks(o);
    std::unique_ptr<Object> self;
    o.detachFromParent(self);
    // `self` goes here, and with it the subtree; the registry slots move on, handles read empty.
}

void Engine::sweepDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // The queue is taken over first, so what a hook destroys goes into an empty queue and is
        // handled by the next round of the outer loop instead of changing the list being walked.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            syncComponent(*c);  // pending destruction: deactivates it
            routines_.stopAllOwnedBy(c->refId());
            if (c->created_) {
                c->created_ = false;
                c->OnDestroy();
            }
            auto& list = c->object_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
            // The component is freed now, and the tick lists hold raw pointers, so they must not
            // be used again as they are.
            touchHierarchy();
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (Object* o = h.get()) destroyNow(*o);
    }
}

// ---- the frame ----

void Engine::step(float realDelta) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.realDeltaTime = realDelta;
    // With timeScale 0.5, a real step of 0.02 s moves game time by 0.01 s; with 0, game time
    // stands still while real time goes on.
    time_.deltaTime = realDelta * time_.timeScale;
    time_.realTime += realDelta;
    time_.gameTime += double(time_.deltaTime);
    routines_.setFrame(time_.frameCount);

    input_->advance();  // 1. input
    events_->update(*input_);
    if (!nextFrame_.empty()) {
        nextFrameRunning_.swap(nextFrame_);  // calls made now wait for the frame after
        for (auto& f : nextFrameRunning_) f();
        nextFrameRunning_.clear();
    }
    // Before the ticks, so OnStart precedes a component's first OnTick. One activated by a later
    // phase starts in the next frame.
    runStarts();                                                         // 2. start
    runTicks(false);                                                     // 3. tick
    routines_.update(time_.frameCount, time_.gameTime, time_.realTime);  // 4. routines
    tweens_->update(time_.deltaTime, time_.realDeltaTime);               // 5. tweens
    physics_->step();                                                    // 6. triggers
    // Late ticks see the positions that ticks, routines and tweens left behind, which is what a
    // camera following an object needs.
    runTicks(true);                                                      // 7. late
    sweepDestroyed();                                                    // 8. destroy
    if (!endOfFrame_.empty()) {
        auto calls = std::move(endOfFrame_);
        // A call that asks for the end of the frame again goes into the emptied list and so waits
        // for the end of the next frame.
        endOfFrame_.clear();
        atFrameEnd_ = true;
        for (auto& f : calls) f();
        atFrameEnd_ = false;
        // The calls may have destroyed something after the first sweep; without this it would live
        // on into the next frame.
        sweepDestroyed();
    }
    inFrame_ = false;
}

void Engine::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Collected before any hook runs, as a hook may change the tree being walked. One that an
    // earlier hook freed or switched off is skipped below.
    std::vector<Handle<Component>> targets;
    forEachActiveObject([&](Object& o) {
        for (auto& c : o.components_)
            if (c->active_) targets.emplace_back(c.get());
    });
    for (auto& h : targets) {
        if (Component* c = h.get(); c && c->active_) {
            if (paused)
                c->OnPause();
            else
                c->OnResume();
        }
    }
}

}  // namespace platform
