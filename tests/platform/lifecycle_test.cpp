/*
 * Checks when the engine calls component hooks as objects are switched on and off, destroyed,
 * paused or lost with their scene. Recorders write "name.hook" entries to a journal, and take()
 * hands over what came since the last call, so each comparison covers one step. Other components
 * change the world from inside their own hooks, to show that the engine's walks bear it.
 * Destruction and scene resets asked for during a frame take effect at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/util/log.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, HooksRunInTheDocumentedOrderOverAnObjectsLife) {
    Object& o = recorded("Hero");
    // Both hooks have run before any frame has; start waits for the first frame, just ahead of the
    // first tick.
    EXPECT_EQ(take(), (Journal{"Hero.create", "Hero.activate"}));

    run.runFrames(2);
    EXPECT_EQ(take(), (Journal{"Hero.start", "Hero.tick", "Hero.late", "Hero.tick", "Hero.late"}));

    o.setActive(false);
    o.setActive(true);  // created and started once only
    run.runFrames(1);
    EXPECT_EQ(take(), (Journal{"Hero.deactivate", "Hero.activate", "Hero.tick", "Hero.late"}));

    Handle<Object> handle = o;
    // The object still gets a full tick and late in the next frame, and only then deactivate and
    // destroy, after which the handle reads as empty.
    engine.destroy(o);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    run.runFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(take(), (Journal{"Hero.tick", "Hero.late", "Hero.deactivate", "Hero.destroy"}));
}

TEST_F(Lifecycle, ActivationWalksTheHierarchyParentFirst) {
    Object& root = recorded("Root");
    // Root was active when it was made, so it has its create and activate behind it, and switching
    // it on again below brings only activate.
    root.setActive(false);
    Object& a = recorded("A", &root);
    recorded("A1", &a);
    recorded("B", &root);
    EXPECT_EQ(take(), (Journal{"Root.create", "Root.activate", "Root.deactivate"}))
        << "children of an inactive parent are not created yet";

    // The walk goes depth first: A and its child A1 are finished before B begins, and each object
    // gets create directly followed by activate.
    root.setActive(true);
    EXPECT_EQ(take(), (Journal{"Root.activate", "A.create", "A.activate", "A1.create", "A1.activate",
                               "B.create", "B.activate"}));
    // Deactivation keeps the same order, parent before child, rather than reversing it.
    root.setActive(false);
    EXPECT_EQ(take(), (Journal{"Root.deactivate", "A.deactivate", "A1.deactivate", "B.deactivate"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNeitherActivatedNorTicked) {
    Object& o = engine.createObject("Panel");
    // No hook runs while the object is off, so the journal pointer and the enabled flag are in
    // place before create.
    o.setActive(false);
    Recorder& r = o.addComponent<Recorder>();
    r.journal = &journal;
    r.setEnabled(false);
    o.setActive(true);
    run.runFrames(1);
    EXPECT_EQ(take(), (Journal{"Panel.create"}));
    // Start was held back along with activation, so it comes now, although the object has already
    // been through a frame.
    r.setEnabled(true);
    run.runFrames(1);
    EXPECT_EQ(take(), (Journal{"Panel.activate", "Panel.start", "Panel.tick", "Panel.late"}));
}

// Changes the world from inside its hooks, as game code does.
class Meddler : public ComponentOf<Meddler> {
public:
    // An empty function means the hook does nothing, so a test sets just those it needs and can
    // change them between frames.
    std::function<void(Meddler&)> onActivate, onTick, onDestroy;
    void OnActivate() override {
        if (onActivate) onActivate(*this);
    }
    void OnTick() override {
        if (onTick) onTick(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

TEST_F(Lifecycle, HooksMayActivateCreateAndDestroyFreely) {
    Object& root = recorded("Root");
    Object& first = recorded("First", &root);
    Object& second = recorded("Second", &root);
    // First's activation switches its sibling off before the walk reaches it, and adds a child.
    auto& m = first.addComponent<Meddler>();
    // Set after First was already activated, so it first fires when Root is switched off and on
    // again below.
    m.onActivate = [&](Meddler& self) {
        second.setActive(false);
        recorded("Spawned", &self.object());
    };
    root.setActive(false);
    // Throws away the entries from the setup, so the counts below cover the second activation
    // alone.
    take();
    root.setActive(true);
    Journal j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Second.activate"), 0);
    // Spawned is added beneath an object whose activation is still under way, and must not be
    // created twice, once on adding and once by the walk.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Spawned.create"), 1);
    EXPECT_TRUE(first.find("Spawned")->activeInHierarchy());
    EXPECT_FALSE(second.activeInHierarchy());

    // A tick that destroys its own object and a sibling; a destruction hook that creates another.
    m.onActivate = nullptr;
    // Both objects go at the end of the first frame, so neither m nor the references to First and
    // Second may be used after the frames have run.
    m.onTick = [&](Meddler& self) {
        engine.destroy(self.object());
        engine.destroy(second);
    };
    m.onDestroy = [&](Meddler&) { engine.createObject("Orphan"); };
    run.runFrames(2);
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_NE(engine.activeScene().findRoot("Orphan"), nullptr);
}

TEST_F(Lifecycle, ComponentAddedDuringATickStartsAndTicksFromTheNextFrame) {
    Object& o = engine.createObject("Host");
    auto& m = o.addComponent<Meddler>();
    m.onTick = [&](Meddler& self) {
        self.onTick = nullptr;
        recorded("Late", &self.object());
    };
    // Create and activate come at once, inside the running tick; start, tick and late are left for
    // the next frame.
    run.runFrames(1);
    EXPECT_EQ(take(), (Journal{"Late.create", "Late.activate"}));
    run.runFrames(1);
    EXPECT_EQ(take(), (Journal{"Late.start", "Late.tick", "Late.late"}));
}

TEST_F(Lifecycle, PauseAndResumeReachActiveComponents) {
    recorded("A");
    Object& b = recorded("B");
    b.setActive(false);
    take();
    // No frame is run here: the hooks are called from setPaused itself. B is inactive and hears
    // nothing.
    engine.setPaused(true);
    engine.setPaused(true);  // repeated notifications are one pause
    engine.setPaused(false);
    EXPECT_EQ(take(), (Journal{"A.pause", "A.resume"}));
}

TEST_F(Lifecycle, ResettingTheSceneDestroysItsObjectsButNotKeptOnes) {
    Object& kept = recorded("Sound");
    engine.keepAcrossScenes(kept);
    Handle<Object> level = recorded("Level");
    take();
    // Called between frames, so the reset is done by the time the call returns. Sound gets no hook
    // at all, not even a deactivate.
    engine.resetActiveScene("MainGame");
    EXPECT_EQ(take(), (Journal{"Level.deactivate", "Level.destroy"}));
    EXPECT_FALSE(level);
    EXPECT_TRUE(kept.activeInHierarchy());
    EXPECT_EQ(engine.activeScene().name(), "MainGame");
}

// A tick that resets the scene it runs in, as a "back to the menu" button's handler might.
class SceneResetter : public ComponentOf<SceneResetter> {
public:
    int ticks = 0;
    // The eight objects made after the request belong to the old scene and go with it, which is
    // why the new scene is found with no roots.
    void OnTick() override {
        ++ticks;
        engine().resetActiveScene("Menu");
        // The walk goes on over objects that must still be there.
        for (std::size_t i = 0; i < 8; ++i) engine().createObject("Spawned");
    }
    const char* typeName() const override { return "SceneResetter"; }
};

TEST_F(Lifecycle, AResetAskedForInsideATickWaitsForTheFrameEnd) {
    // Recorders stand on both sides of the resetter, so some are still waiting for their tick when
    // the reset is asked for.
    for (int i = 0; i < 4; ++i) recorded("Before" + std::to_string(i));
    Handle<Object> resetter = engine.createObject("Resetter");
    resetter->addComponent<SceneResetter>();
    for (int i = 0; i < 4; ++i) recorded("After" + std::to_string(i));
    take();
    LogCapture log;
    run.runFrames(1);
    EXPECT_TRUE(log.contains("happens at the frame's end", LogLevel::Warning));
    // The whole frame ran over the old scene, which then went with its hooks.
    const Journal journal = take();
    // After3 was made last, so its late entry shows that the walk got to the end.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "After3.late"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "After3.destroy"), journal.end());
    EXPECT_FALSE(resetter);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST(LifecycleShutdown, EngineShutdownRunsDestructionHooks) {
    // The journal and the handle are declared outside the engine's block because the hooks write
    // to the journal while the engine is being destroyed, and both are read afterwards.
    Journal journal;
    Handle<Object> handle;
    {
        Engine engine;
        Object& o = engine.createObject("Temp");
        o.setActive(false);
        o.addComponent<Recorder>().journal = &journal;
        o.setActive(true);
        handle = o;
    }
    EXPECT_EQ(journal, (Journal{"Temp.create", "Temp.activate", "Temp.deactivate", "Temp.destroy"}));
    EXPECT_FALSE(handle);
}

}  // namespace

TEST_F(Lifecycle, CallsForTheNextFrameNeverRunInTheFrameThatAsked) {
    std::vector<std::uint64_t> ranIn;
    engine.callNextFrame([&] {
        ranIn.push_back(engine.time().frameCount);
        engine.callNextFrame([&] { ranIn.push_back(engine.time().frameCount); });
    });
    run.runFrames(3);
    // Asked before any frame, the first call runs in frame 1; the one it asks for there runs in
    // frame 2. The third frame would show a call that ran twice.
    EXPECT_EQ(ranIn, (std::vector<std::uint64_t>{1, 2}));
}
