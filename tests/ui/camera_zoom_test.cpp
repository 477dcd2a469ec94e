/*
 * Checks how the zoom component sizes two virtual cameras, one for ordinary play and one for
 * dragging. The fixture wires the component while its object is inactive; a test sets the screen
 * if it needs to, then activates it. In a drag, the pointer places the camera target and the
 * hand's distance from the focus point sets the drag camera's size. Both are read after a frame
 * has run, because that is when the component updates them.
 */
#include "ui/camera_dynamic_zoom.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"
#include "ui/ui_fixture.h"

using namespace platform;
using testing_support::UiTest;
using ui::CameraDynamicZoom;

namespace {

// Where the hand is in the viewport, and the size the drag camera should take.
struct Step {
    Vec2 hand;
    float size;
};

class Zoom : public UiTest {
protected:
    Zoom() {
        mainShot = &engine.createObject("CM Main").addComponent<VirtualCamera>();
        dragShot = &engine.createObject("CM Drag").addComponent<VirtualCamera>();
        target = &engine.createObject("Camera Target");
        hand = &engine.createObject("Hand");
        Object& o = engine.createObject("Zoom");
        // Kept inactive until each test turns it on, so the component never starts with its
        // cameras, target or hand unset.
        o.setActive(false);
        zoom = &o.addComponent<CameraDynamicZoom>();
        zoom->mainvirtualCamera = mainShot;
        zoom->interactiveVirtualCamera = dragShot;
        zoom->cameraTarget = target;
        zoom->hand = hand;
    }
    // Viewport coordinates run from 0 to 1 with y upwards, so the world position depends on where
    // the camera is at the time of the call.
    void handAt(Vec2 viewport) { hand->setPosition(camera->viewportToWorld({viewport.x, viewport.y, 10})); }
    // Multiplies axis by axis: (0.5, 0.3) on a 1080 x 1920 screen is (540, 576).
    Vec2 screenAt(Vec2 viewport) const { return viewport * engine.screenSize(); }
    bool live(const VirtualCamera* c) const { return c->object().activeSelf(); }

    VirtualCamera *mainShot = nullptr, *dragShot = nullptr;
    Object *target = nullptr, *hand = nullptr;
    CameraDynamicZoom* zoom = nullptr;
};

TEST_F(Zoom, SizesFollowTheScreenShape) {
    struct Case {
        Vec2 screen;
        int origin, max;
    };
    // The origins lie on a straight line over height / width, cut to whole numbers. From 16:9 to
    // 19.5:9 the ratio grows by 7/18 and the size by 120, so 4:3, which is 4/9 below 16:9, gives
    // 960 - 137.14 = 822.86, hence 822.
    const Case cases[] = {
        {{1080, 1920}, 960, 1280},   // 16:9
        {{1080, 2340}, 1080, 1280},  // 19.5:9
        {{1536, 2048}, 822, 980},    // 4:3
        {{1440, 3200}, 1097, 1280},  // taller still: the largest zoom-out stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        engine.setScreenSize(c.screen);
        // The object is still inactive here: both calculations need just the screen size.
        EXPECT_EQ(zoom->CalculateOriginCameraSize(), c.origin);
        EXPECT_EQ(zoom->CalculateMaxOrthoGraphicSize(), c.max);
    }
    // Activation is what applies the sizes, so the screen must be set before it.
    engine.setScreenSize({1080, 2340});
    zoom->object().setActive(true);
    EXPECT_EQ(mainShot->orthographicSize, 1080);
    EXPECT_EQ(zoom->maxOrthoGraphicSize, 1280);
}

TEST_F(Zoom, ADragZoomsOutWithTheHandsDistanceFromTheFocusPoint) {
    zoom->object().setActive(true);
    EXPECT_TRUE(live(mainShot));
    EXPECT_FALSE(live(dragShot));

    // The hand picks an item at viewport (0.5, 0.3): half a viewport under the focus point.
    handAt({0.5f, 0.3f});
    // The press needs a frame to reach the input before the drag starts.
    engine.input().press(screenAt({0.5f, 0.3f}));
    run.runFrames(1);
    zoom->StartDynamicCamera();
    EXPECT_TRUE(live(dragShot));
    EXPECT_FALSE(live(mainShot));
    EXPECT_EQ(zoom->originCameraTargetPos, (Vec3{0.5f, 0.3f, 0}));
    // The finger is low on the screen: the target keeps to the top fifth.
    EXPECT_LT(distance(target->position(), Vec3{540, 1536, -10}), 1e-3f);

    // The focus point is (0.5, 0.8) and the drag began 0.5 away from it. The size goes from 640 at
    // the focus to 1280 at that starting distance: 0.25 away gives 640 + 640 * 0.25 / 0.5 = 960,
    // whether the offset is along x or y. At 0.8 away it stays at 1280.
    for (Step s : {Step{{0.5f, 0.8f}, 640}, Step{{0.5f, 0.55f}, 960}, Step{{0.25f, 0.8f}, 960},
                   Step{{0.5f, 0.3f}, 1280}, Step{{0.5f, 0.0f}, 1280}}) {
        SCOPED_TRACE(testing::Message() << s.hand.x << ", " << s.hand.y);
        handAt(s.hand);
        // The pointer stays put while the hand moves, so a change in size can come only from the
        // hand.
        engine.input().moveTo(screenAt({0.5f, 0.3f}));
        run.runFrames(1);
        EXPECT_NEAR(dragShot->orthographicSize, s.size, 0.01f);
    }

    zoom->StopDynamicCamera();
    EXPECT_TRUE(live(mainShot));
    EXPECT_FALSE(live(dragShot));
    EXPECT_EQ(zoom->originCameraTargetPos, (Vec3{0, 0, 0}));
    // The finger is still low on the screen, yet the target must rest at the centre, (540, 960),
    // once the drag is over.
    engine.input().moveTo(screenAt({0.5f, 0.3f}));
    run.runFrames(1);
    EXPECT_EQ(target->position(), (Vec3{540, 960, -10}));
}

// The starting distance is zero here, so it cannot serve as a divisor. The size must still be a
// real number: 640 on the focus, and the full 1280 only 0.1 away from it.
TEST_F(Zoom, ADragThatBeginsOnTheFocusPointStillHasASize) {
    zoom->object().setActive(true);
    engine.input().press(screenAt({0.5f, 0.8f}));
    run.runFrames(1);
    zoom->StartDynamicCamera();
    for (Step s : {Step{{0.5f, 0.8f}, 640}, Step{{0.5f, 0.7f}, 1280}}) {
        handAt(s.hand);
        engine.input().moveTo(screenAt({0.5f, 0.8f}));
        run.runFrames(1);
        EXPECT_EQ(dragShot->orthographicSize, s.size);
    }
}

}  // namespace
