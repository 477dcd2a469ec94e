// The engine: owns the scenes, the clock, the routine scheduler, tweens, input and triggers, and
// runs one frame in a fixed order (docs/ARCHITECTURE.md). One engine exists at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/open_cards.h"
#include "platform/time/routine.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/util/service_slot.h"

namespace platform {

class Camera;
class EventSystem;
class Input;
class Physics;
class Tweens;

struct EngineConfig {
    Vec2 screenSize{1080, 1920};  // pixels
};

class Engine : public ServiceSlot<Engine> {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now. Handles and routine waits reach it through here.
    static Engine& current();
    static bool exists();

    // Subsystems
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    Physics& physics() { return *physics_; }
    // The popups and cards open over the play.
    OpenCards& cards() { return cards_; }
    const OpenCards& cards() const { return cards_; }

    // Screen
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // The camera tagged as main (the first one created, unless another is made main).
    Camera* mainCamera() const;
    void setMainCamera(Camera* camera);

    // Scenes
    Scene& activeScene() { return *activeScene_; }
    // Objects moved here survive scene changes.
    Scene& keptScene() { return *keptScene_; }
    // A dormant scene for templates: objects here never run hooks.
    Scene& templateScene() { return *templateScene_; }
    // Replaces the active scene by an empty one named `name`; the old scene's objects are destroyed
    // (with their hooks) at once when called between frames or from an end-of-frame callback.
    // Called from inside the frame (a tick, a routine, a tween or an event), it would free objects
    // under the running walk, so it waits for the frame's end, with a warning.
    void resetActiveScene(std::string name);
    void keepAcrossScenes(Object& object);

    // Objects
    // A new, active object under `parent` (nullptr: the active scene's root), last among siblings.
    Object& createObject(std::string name, Object* parent = nullptr);
    // A new object at the root of `scene`.
    Object& createObjectIn(Scene& scene, std::string name);
    // A deep copy of `original` under `parent` (nullptr: the active scene's root). Handles inside
    // the copy that pointed into `original` point into the copy.
    Object& instantiate(const Object& original, Object* parent = nullptr, bool keepWorld = false);
    // Copies the children of `holder` as roots of the active scene, in order, with one remapping
    // for all of them (handles between roots stay inside the copy). Hooks run once all are placed.
    std::vector<Object*> instantiateChildrenAsRoots(const Object& holder);
    // Frees at once an object of the template scene (it never ran a hook). Anything else waits for
    // the end of the frame as with destroy().
    void destroyDormant(Object& object);
    // Marks the object and its subtree; they go at the end of the frame (their handles then read
    // empty). Destroying twice is harmless.
    void destroy(Object& object);
    void destroy(Component& component);
    std::size_t objectCount() const { return objectCount_; }
    // Moves on whenever objects or components are added, removed, reordered or change activity,
    // so per-frame lists built from the hierarchy can be kept until it changes.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // The frame
    // Runs one frame whose real length is `realDelta` seconds.
    void step(float realDelta);
    // True while step() runs.
    bool inFrame() const { return inFrame_; }
    // Pause and resume notifications from the platform (focus lost, app minimised).
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Runs after the frame's destroy step, before the draw; scene loads are applied here.
    void onEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Runs at the start of the next frame, after input and before the start hooks: for services
    // that answer asynchronously (never in the frame that asked).
    void callNextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }

    // Walks every active object of the live scenes in hierarchy order (kept scene first).
    template <class F>
    void forEachActiveObject(F&& f) const {
        for (Scene* s : {keptScene_.get(), activeScene_.get()})
            for (auto& r : s->roots_) walkActive(*r, f);
    }

    // The first active and enabled component of type T in the live scenes, in hierarchy order; a
    // scene-wide search, for the few pieces a scene holds once (its camera zoom, its make-up step).
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActiveObject([&](Object& o) {
            if (found) return;
            if (T* t = o.getComponent<T>(); t && t->isActiveAndEnabled()) found = t;
        });
        return found;
    }

private:
    friend class Object;
    friend class Component;
    template <class F>
    static void walkActive(Object& o, F& f) {
        if (!o.activeInHierarchy_) return;
        f(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walkActive(*o.children_[i], f);
    }
    void touchHierarchy() { ++hierarchyVersion_; }
    void refreshActivity(Object& o);
    void syncComponent(Component& c);
    void runStarts();
    void runTicks(bool late);
    void sweepDestroyed();
    void destroyNow(Object& o);
    void runDestroyHooks(Object& o);
    void markDestroy(Object& o);
    std::unique_ptr<Object> cloneDetached(const Object& original, detail::CloneRemap& remap,
                                          std::vector<std::pair<const Component*, Object*>>& comps);
    void cloneComponents(detail::CloneRemap& remap, std::vector<std::pair<const Component*, Object*>>& comps);
    void cloneStructure(const Object& from, Object& to, detail::CloneRemap& remap,
                        std::vector<std::pair<const Component*, Object*>>& comps);

    // Engines nest (a tool may run one inside another): the newest is current while it exists.
    using ServiceSlot<Engine>::setCurrent;
    Time time_;
    Vec2 screenSize_;
    bool paused_ = false;
    bool inFrame_ = false;
    bool atFrameEnd_ = false;  // the end-of-frame callbacks run: objects may be freed at once
    Routines routines_;
    std::unique_ptr<Scene> keptScene_, activeScene_, templateScene_;
    std::unique_ptr<Input> input_;
    OpenCards cards_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    Handle<Camera> mainCamera_;
    std::vector<Handle<Component>> pendingStart_;
    // Rebuilt when the hierarchy version moves on, without the components whose hook is empty.
    std::vector<Component*> tickList_, lateTickList_;
    std::uint64_t tickListVersion_ = ~std::uint64_t(0);
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> nextFrame_, nextFrameRunning_;
    std::size_t objectCount_ = 0;
};

}  // namespace platform
