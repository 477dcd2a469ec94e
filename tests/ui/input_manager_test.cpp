/*
 * Scripts pointer gestures through the engine's input and checks which events InputManager raises
 * and which positions it records. The fixture hooks six of its action lists to one log, heard, so
 * a single comparison covers both the kind and the order of events. Presses, moves and releases
 * are lined up first, and runInput then plays them, one step to a frame.
 */
#include "ui/input_manager.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"
#include "ui/ui_fixture.h"

using namespace platform;
using testing_support::UiTest;
using ui::InputManager;

namespace {

class Pointer : public UiTest {
protected:
    Pointer() {
        input = &engine.createObject("Input").addComponent<InputManager>();
        const std::pair<ui::ActionList*, const char*> lists[] = {
            {&input->OnSwipeLeft, "left"}, {&input->OnSwipeRight, "right"}, {&input->OnSwipeUp, "up"},
            {&input->OnSwipeDown, "down"}, {&input->OnMouseDown, "down!"},  {&input->OnMouseUp, "up!"}};
        for (auto [list, name] : lists)
            list->add([this, name = std::string(name)] { heard.push_back(name); });
        // Counted apart from the log because it fires again on each frame the finger moves or
        // rests, which would bury the swipes in heard.
        input->OnMouseEnter.add([this] { ++heldFrames; });
    }
    InputManager* input = nullptr;
    std::vector<std::string> heard;
    int heldFrames = 0;
};

TEST_F(Pointer, PressHoldAndReleaseWithTheirWorldPositions) {
    camera->object().setPosition({0, 0, -10});  // world = screen - half the screen
    engine.input().press({600, 1000});
    engine.input().moveTo({620, 1000});
    engine.input().moveTo({640, 1000});
    engine.input().release();
    run.runInput();
    EXPECT_EQ(heard, (std::vector<std::string>{"down!", "right", "right", "up!"}));
    // Two moves give two calls; the press and release frames add none.
    EXPECT_EQ(heldFrames, 2);
    // Depth 0 is the camera's own plane.
    for (auto [got, want] : {std::pair{input->initialWorldFingerDown, Vec3{60, 40, -10}},
                             std::pair{input->runtimeWorldFingerDown, Vec3{100, 40, -10}}})
        EXPECT_LT(distance(got, want), 1e-3f) << got.x << ", " << got.y << ", " << got.z;
    // This one stays in screen pixels and follows the finger to its last position, not to where
    // the press began.
    EXPECT_EQ(input->fingerDown, (Vec3{640, 1000, 0}));
}

// A press held still for `wait` frames, then moved by (dx, dy) in `steps` frames of equal moves.
TEST_F(Pointer, SwipesFireOnFramesThatMoveFarEnoughEarlyInThePress) {
    struct Case {
        const char* what;
        int wait;
        float dx, dy;
        int steps;
        std::vector<std::string> swipes;
    };
    const Case cases[] = {
        {"11 px right in a frame", 0, 11, 0, 1, {"right"}},
        {"the same after 0.3 s", 18, 11, 0, 1, {}},
        {"just inside the window", 16, 11, 0, 1, {"right"}},
        {"10 px is not enough", 0, 10, 0, 1, {}},
        {"left", 0, -11, 0, 1, {"left"}},
        {"up, y grows upward", 0, 0, 11, 1, {"up"}},
        {"down", 0, 0, -11, 1, {"down"}},
        {"diagonal fires both", 0, 12, -12, 1, {"right", "down"}},
        {"every fast frame fires", 0, 33, 0, 3, {"right", "right", "right"}},
        {"a slow drag fires none", 0, 50, 0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture outlives the loop, so without this a case would also see the events of the
        // one before.
        heard.clear();
        const Vec2 start{500, 900};
        engine.input().press(start);
        for (int i = 0; i < c.wait; ++i) engine.input().moveTo(start);
        // Equal moves set the distance per frame: 33 px in 3 steps is 11 a frame and passes the
        // limit of 10, while 50 px in 10 steps is 5 and never does.
        for (int i = 1; i <= c.steps; ++i)
            engine.input().moveTo(start + Vec2{c.dx, c.dy} * (float(i) / float(c.steps)));
        engine.input().release();
        run.runInput();
        std::vector<std::string> expected = {"down!"};
        expected.insert(expected.end(), c.swipes.begin(), c.swipes.end());
        expected.push_back("up!");
        EXPECT_EQ(heard, expected);
    }
}

}  // namespace
