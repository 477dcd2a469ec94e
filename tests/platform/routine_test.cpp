/*
 * Checks coroutine routines that components start and the engine resumes frame by frame. Starting
 * one runs its body straight to the first wait; after that it continues as its wait of game time,
 * real time, a condition or another routine ends. Routines belong to their component, so the tests
 * stop, deactivate and destroy owners, then look at handles, step counters and the scheduler's
 * count to see which routines are left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

// Sets a flag when the routine frame that holds it is destroyed.
struct FrameGuard {
    // Points outside the coroutine frame, because the flag has to be readable after the frame is
    // gone.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class Runner : public ComponentOf<Runner> {
public:
    int steps = 0;
    bool frameGone = false;

    // Counts a step each time it wakes from a wait of `seconds`.
    Routine Ticker(double seconds, bool realTime = false) {
        // A local of the coroutine, so it lives in the frame. The endless loop never reaches the
        // end of the body, so its destructor runs only when the frame is destroyed from outside.
        FrameGuard guard{&frameGone};
        for (;;) {
            if (realTime)
                co_await waitRealSeconds(seconds);
            else
                co_await waitSeconds(seconds);
            ++steps;
        }
    }
    Routine StopsItself() {
        ++steps;
        stopAllRoutines();
        ++steps;  // still runs: the routine goes at its next wait
        co_await nextFrame();
        ++steps;  // never
    }
};

using Routines = EngineTest;

// At half speed 60 frames add one real second but only 0.5 s of game time, so the one-second game
// wait needs 120 frames.
TEST_F(Routines, GameTimeWaitsFollowTheSpeedFactorRealTimeWaitsDoNot) {
    Runner& r = engine.createObject("Runner").addComponent<Runner>();
    Runner& real = engine.createObject("Real").addComponent<Runner>();
    engine.time().timeScale = 0.5f;
    r.startRoutine(r.Ticker(1.0));
    real.startRoutine(real.Ticker(1.0, true));

    run.runFrames(60);  // one second of real time
    EXPECT_EQ(r.steps, 0);
    EXPECT_EQ(real.steps, 1);
    EXPECT_NEAR(engine.time().gameTime, 0.5, 1e-6);
    EXPECT_NEAR(engine.time().realTime, 1.0, 1e-6);

    run.runFrames(60);
    EXPECT_EQ(r.steps, 1) << "a one-second game-time wait takes two real seconds at half speed";
    EXPECT_EQ(real.steps, 2);
}

TEST_F(Routines, AWaitOfNFramesEndsOnFrameN) {
    Runner& r = engine.createObject("Runner").addComponent<Runner>();
    // Adding 1/60 s twenty-one times in floating point can land slightly under 0.35. The wait must
    // still end on frame 21 and not slip to frame 22.
    r.startRoutine(r.Ticker(21.0 / 60.0));  // 0.35 s
    run.runFrames(20);
    EXPECT_EQ(r.steps, 0);
    run.runFrames(1);
    EXPECT_EQ(r.steps, 1);
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments.
    void (*act)(Engine&, Runner&);
    bool routineSurvives;
};

class RoutineStopRules : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopRules, DeactivatingOrDestroyingEndsRoutinesDisablingDoesNot) {
    Object& parent = engine.createObject("Parent");
    Runner& r = engine.createObject("Runner", &parent).addComponent<Runner>();
    // A wait of zero seconds still gives way until the next frame, so the counter rises by one per
    // frame.
    RoutineHandle h = r.startRoutine(r.Ticker(0));
    run.runFrames(2);
    ASSERT_EQ(r.steps, 2);
    GetParam().act(engine, r);
    run.runFrames(1);
    // Reads the handle first, since in the destroy cases r may no longer refer to a living
    // component.
    EXPECT_EQ(bool(h), GetParam().routineSurvives);
    if (GetParam().routineSurvives) {
        EXPECT_FALSE(r.frameGone);
    } else {
        // Destruction frees the component too, so only the handle can be read then.
        EXPECT_FALSE(h);
    }
}

// Disabling the component is the one case that keeps its routine. The names become part of the
// test names, so they must be unique and use only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoutineStopRules,
    ::testing::Values(StopCase{"DisableComponent", [](Engine&, Runner& r) { r.setEnabled(false); }, true},
                      StopCase{"DeactivateObject", [](Engine&, Runner& r) { r.object().setActive(false); },
                               false},
                      StopCase{"DeactivateParent",
                               [](Engine&, Runner& r) { r.object().parent()->setActive(false); }, false},
                      StopCase{"DestroyObject", [](Engine& e, Runner& r) { e.destroy(r.object()); }, false},
                      StopCase{"DestroyComponent", [](Engine& e, Runner& r) { e.destroy(r); }, false},
                      StopCase{"StopAll", [](Engine&, Runner& r) { r.stopAllRoutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StoppedRoutineFrameIsDestroyedAndNeverResumed) {
    Runner& r = engine.createObject("Runner").addComponent<Runner>();
    // The body has already run to its first wait here, so the guard exists and can report the
    // frame's end.
    RoutineHandle h = r.startRoutine(r.Ticker(0));
    r.object().setActive(false);
    EXPECT_TRUE(r.frameGone) << "the frame goes at once when the routine is not running";
    EXPECT_FALSE(h);
    // Activating the object again does not bring back routines that were ended by deactivating it.
    r.object().setActive(true);
    run.runFrames(3);
    EXPECT_EQ(r.steps, 0);
}

TEST_F(Routines, RoutineThatStopsItselfRunsToItsNextWaitThenEnds) {
    Runner& r = engine.createObject("Runner").addComponent<Runner>();
    RoutineHandle h = r.startRoutine(r.StopsItself());
    // Both steps before the first co_await happen inside startRoutine, so the handle it returns is
    // already empty.
    EXPECT_EQ(r.steps, 2);
    EXPECT_FALSE(h);
    run.runFrames(3);
    EXPECT_EQ(r.steps, 2);
    EXPECT_EQ(engine.routines().count(), 0u);
}

class Chain : public ComponentOf<Chain> {
public:
    std::vector<std::string> log;
    bool gate = false;
    Routine Child() {
        log.push_back("child starts");
        co_await waitSeconds(0.5);
        log.push_back("child ends");
    }
    Routine Parent() {
        log.push_back("parent starts");
        // The child runs to its own first wait before the parent suspends, which is why "child
        // starts" is logged before startRoutine returns to the test.
        co_await startRoutine(Child());
        log.push_back("parent after child");
        // The condition is called again each frame and reads gate through this, so the component
        // must live as long as the wait.
        co_await waitUntil([this] { return gate; });
        log.push_back("parent after gate");
    }
};

TEST_F(Routines, ARoutineWaitsForAnotherAndForAConditionCheckedEachFrame) {
    Chain& c = engine.createObject("Chain").addComponent<Chain>();
    RoutineHandle h = c.startRoutine(c.Parent());
    EXPECT_EQ(c.log, (std::vector<std::string>{"parent starts", "child starts"}));
    run.runSeconds(0.5);
    // One frame beyond the half second leaves room for the parent to resume after the child has
    // ended.
    run.runFrames(1);
    EXPECT_EQ(c.log.back(), "parent after child");
    // The gate is still shut, so the parent must stay alive and waiting through these frames.
    run.runFrames(10);
    EXPECT_TRUE(h);
    c.gate = true;
    run.runFrames(1);
    EXPECT_EQ(c.log.back(), "parent after gate");
    EXPECT_FALSE(h);
}

// Two components' routines interleaved in the scheduler's slots; stopping one's, singly and all at
// once, leaves the other's running, also once freed slots are reused.
TEST_F(Routines, StoppingAComponentsRoutinesLeavesOthersRunning) {
    Runner& a = engine.createObject("A").addComponent<Runner>();
    Runner& b = engine.createObject("B").addComponent<Runner>();
    std::vector<RoutineHandle> ofA, ofB;
    for (int i = 0; i < 3; ++i) {
        ofA.push_back(a.startRoutine(a.Ticker(0)));
        ofB.push_back(b.startRoutine(b.Ticker(0)));
    }
    a.stopRoutine(ofA[1]);  // out of the middle of its list
    ofA.push_back(a.startRoutine(a.Ticker(0)));
    run.runFrames(1);
    // Three started, one stopped and one more started leave three tickers, each of which steps
    // once.
    EXPECT_EQ(a.steps, 3);
    a.stopAllRoutines();
    for (const RoutineHandle& h : ofA) EXPECT_FALSE(h);
    for (const RoutineHandle& h : ofB) EXPECT_TRUE(h);
    // Started after slots were freed. Its survival when b is destroyed shows that a reused slot
    // belongs to its new owner alone.
    RoutineHandle again = a.startRoutine(a.Ticker(0));
    ofB.push_back(b.startRoutine(b.Ticker(0)));
    engine.destroy(b.object());
    run.runFrames(1);
    for (const RoutineHandle& h : ofB) EXPECT_FALSE(h);
    EXPECT_TRUE(again);
    // Only the routine behind again is left; a larger count would mean that a stopped one still
    // holds a slot.
    EXPECT_EQ(engine.routines().count(), 1u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Object& o = engine.createObject("Sleeping");
    Runner& r = o.addComponent<Runner>();
    o.setActive(false);
    RoutineHandle h = r.startRoutine(r.Ticker(0));
    EXPECT_FALSE(h);
    EXPECT_EQ(engine.routines().count(), 0u);
    // The refusal is final: nothing is queued to start when the object becomes active.
    o.setActive(true);
    run.runFrames(2);
    EXPECT_EQ(r.steps, 0) << "a refused routine never runs";
}

}  // namespace
