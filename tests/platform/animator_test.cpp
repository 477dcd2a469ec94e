/*
 * Parses animator controllers from JSON and plays them on an object, checking which poses come out
 * and when states end. The first test feeds in small faulty documents and compares the reported
 * errors. The others share one controller built from kHand and step an Animator either directly
 * with update or through the engine's frames. State ends arrive through onStateEnd and are
 * gathered in a list, whose order shows how one state leads to the next. The controller has to be
 * in place before the object is activated, since activation starts the default state.
 */
#include "platform/scene/animator.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

// Tap gives no duration, so it lasts until its last key at 0.4 s. Hide has a single key at time 0
// but a duration of 0.5 s, which lets the tests tell a state's length from the end of its keys.
const char* kHand = R"({
  "default": "Point",
  "states": [
    { "name": "Point", "duration": 1, "loop": true,
      "tracks": { "localPosition": [{ "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 20, 0] },
                                    { "time": 1, "value": [0, 0, 0] }] } },
    { "name": "Tap", "next": "Point",
      "tracks": { "localScale": [{ "time": 0, "value": [1, 1, 1] }, { "time": 0.2, "value": [0.8, 0.8, 1] },
                                 { "time": 0.4, "value": [1, 1, 1] }],
                  "localRotation": [{ "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [0, 0, 40] }],
                  "alpha": [{ "time": 0, "value": 1 }, { "time": 0.4, "value": 0.5 }] } },
    { "name": "Hide", "duration": 0.5, "tracks": { "alpha": [{ "time": 0, "value": 0 }] } }
  ]
})";

// The field path must match in full, while message is only a fragment of the expected text.
struct ErrorCase {
    const char* json;
    const char* field;
    const char* message;
};

TEST(AnimatorController, ContentErrorsNameTheirFieldPath) {
    // Each document holds exactly one mistake, so one error is expected, and the controller is
    // still returned in spite of it.
    const ErrorCase cases[] = {
        {R"({"states": [{"name": "A", "next": "B"}]})", "states[0].next", "no state 'B'"},
        {R"({"states": [{"name": "A", "loop": true, "next": "A"}]})", "states[0].next", "never ends"},
        {R"({"default": "B", "states": [{"name": "A"}]})", "default", "no state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name", "a second state"},
        {R"({"states": [{"name": "A", "tracks": {"localScale": [{"time": 0, "value": [1, 1]}]}}]})",
         "states[0].tracks.localScale[0].value", "expected [x, y, z]"},
        {R"({"states": [{"name": "A", "tracks": {"color": []}}]})", "states[0].tracks.color",
         "unknown track"},
        {R"({"states": [{"name": "A", "tracks": {"alpha": [{"time": 1}, {"time": 0}]}}]})",
         "states[0].tracks.alpha[1].time", "out of time order"},
        {R"({"states": [{"name": "A", "loop": 1}]})", "states[0].loop", "expected true or false"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.json);
        ContentErrors errors;
        EXPECT_TRUE(AnimatorController::fromJson(Json::parse(c.json), "Anim/Hand", errors));
        // Going on to the next case keeps errors[0] from being read when the list is empty, and
        // still lets the remaining documents run.
        if (errors.size() != 1) {
            ADD_FAILURE() << errors.size() << " errors";
            continue;
        }
        EXPECT_EQ(errors[0].file, "Anim/Hand");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].describe();
    }
    // Without a single named state there is nothing to play, so here the result is null and not a
    // controller with errors.
    for (const char* unusable : {R"({})", R"({"states": []})", R"({"states": [{"loop": true}]})"}) {
        ContentErrors errors;
        EXPECT_EQ(AnimatorController::fromJson(Json::parse(unusable), "Anim/Hand", errors), nullptr)
            << unusable;
    }
}

class AnimatorTest : public EngineTest {
protected:
    // Runs while the fixture is constructed, so each test gets its own controller. A mistake in
    // kHand shows up as a test failure with its description.
    std::shared_ptr<AnimatorController> hand = [] {
        ContentErrors errors;
        auto c = AnimatorController::fromJson(Json::parse(kHand), "Anim/Hand", errors);
        for (auto& e : errors) ADD_FAILURE() << e.describe();
        return c;
    }();
    std::vector<std::string> ended;

    // The object is switched off while it is put together, so the controller and the listener are
    // in place when activation starts the default state. The Image is there to receive the alpha
    // track.
    Animator& makeHand(bool active = true) {
        Object& o = engine.createObject("Hand");
        o.setActive(false);
        o.addComponent<Image>();
        auto& animator = o.addComponent<Animator>();
        animator.controller = hand;
        animator.onStateEnd.add([this](const std::string& s) { ended.push_back(s); });
        o.setActive(active);
        return animator;
    }
};

TEST_F(AnimatorTest, PlaysTheDefaultStateThenFollowsNextAndReportsEnds) {
    Animator& a = makeHand();
    Object& o = a.object();
    EXPECT_EQ(a.currentState(), "Point") << "the default state starts on activation";
    // Point rises from 0 to 20 over its first half second, so 0.25 s gives 10.
    a.update(0.25f);
    EXPECT_NEAR(o.localPosition().y, 10, 1e-4);

    a.play("Tap");
    // Halfway through Tap's 0.4 s the rotation is 20 of 40 degrees and alpha is midway between 1
    // and 0.5, while the scale stands on its middle key.
    a.update(0.2f);
    EXPECT_NEAR(o.localScale().x, 0.8, 1e-4);
    EXPECT_NEAR(o.localEulerAngles().z, 20, 1e-4);
    EXPECT_NEAR(o.getComponent<Image>()->alpha(), 0.75, 1e-4);
    EXPECT_TRUE(ended.empty()) << "replacing a state is not its end";

    a.update(0.35f);  // 0.05 s past Tap's end
    EXPECT_EQ(ended, std::vector<std::string>{"Tap"});
    EXPECT_EQ(a.currentState(), "Point");
    // Tap stood at 0.2 s and the step was 0.35 s; 0.55 less Tap's 0.4 leaves 0.15 s for Point.
    EXPECT_NEAR(a.stateTime(), 0.15, 1e-4) << "the next state keeps the time left over";
    EXPECT_NEAR(o.localScale().x, 1, 1e-4) << "Tap's last pose stays where Point keys nothing";
    EXPECT_NEAR(o.localEulerAngles().z, 40, 1e-4);

    // Point goes from 0.15 to 2.15 s and passes its end at 1 and at 2, so one large step reports
    // two ends.
    a.update(2.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Tap", "Point", "Point"})) << "a loop ends at every turn";
    EXPECT_EQ(a.currentState(), "Point");
}

TEST_F(AnimatorTest, AStateWithoutNextHoldsAndListenersMayPlayOn) {
    Animator& a = makeHand();
    // A play made inside the callback takes the place of the move to next, and the new state still
    // receives the time left over.
    a.onStateEnd.add([&](const std::string& s) {
        if (s == "Tap") a.play("Hide");  // instead of Tap's next
    });
    a.play("Tap");
    run.runFrames(30);  // 0.5 s by game time: Tap ends at 0.4, Hide runs from 0.1
    EXPECT_EQ(a.currentState(), "Hide");
    EXPECT_NEAR(a.stateTime(), 0.1, 1e-3);
    EXPECT_EQ(a.object().getComponent<Image>()->alpha(), 0);
    // One more second carries Hide far past its 0.5 s, yet its end is reported once and its time
    // stays at the duration.
    run.runFrames(60);
    EXPECT_EQ(ended, (std::vector<std::string>{"Tap", "Hide"}));
    EXPECT_EQ(a.currentState(), "Hide") << "holds at its end";
    EXPECT_NEAR(a.stateTime(), 0.5, 1e-6);

    // Frames still run at time scale 0, but no game time passes, so the state just started stays
    // at its beginning.
    engine.time().timeScale = 0;
    a.play("Point");
    run.runFrames(10);
    EXPECT_EQ(a.stateTime(), 0) << "advances by game time";
}

TEST_F(AnimatorTest, AStateAskedForWhileInactiveStartsOnActivation) {
    Animator& a = makeHand(false);
    // An inactive animator accepts the request and keeps it for the activation, while currentState
    // stays empty until then.
    EXPECT_TRUE(a.play("Tap"));
    EXPECT_EQ(a.currentState(), "");
    a.object().setActive(true);
    EXPECT_EQ(a.currentState(), "Tap");
    // The kept request is used up by the first activation, so the second one falls back to the
    // default.
    a.object().setActive(false);
    a.object().setActive(true);
    EXPECT_EQ(a.currentState(), "Point") << "each activation starts over from the default";
    // An unknown name returns false and leaves the running state alone.
    EXPECT_FALSE(a.play("Wave"));
    EXPECT_EQ(a.currentState(), "Point");
}

}  // namespace
