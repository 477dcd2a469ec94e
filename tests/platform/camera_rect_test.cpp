/*
 * Checks where cameras and rectangles end up, using values worked out by hand or by a second
 * calculation. The camera tests convert points between screen, viewport and world for several
 * screen shapes. The rectangle tests set anchors, pivots and sizes on parents and children, then
 * change them in different ways and read the positions again. The last group runs frames so that a
 * camera rig can pick a virtual camera, blend to it, follow its target and stay inside its bounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/scene/camera.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

// Compares each axis by itself, so a failure shows which coordinate is off.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The orthographic size is half the visible height, so 960 shows 1920 units, and the width is 1920
// times the screen's width over its height: 1920 * 1536 / 2048 = 1440.
struct ScreenCase {
    Vec2 screen;
    float visibleWidth;  // world units across the screen at orthographic size 960
};

class CameraScreens : public EngineTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreens, ScreenViewportAndWorldAgree) {
    engine.setScreenSize(GetParam().screen);
    Object& o = engine.createObject("Main Camera");
    o.setPosition({540, 960, -10});
    Camera& cam = o.addComponent<Camera>();
    EXPECT_EQ(engine.mainCamera(), &cam);
    Vec2 s = GetParam().screen;

    // The screen's centre at depth 10 is the world point in front of the camera at z 0.
    expectNear(cam.screenToWorld({s.x / 2, s.y / 2, 10}), {540, 960, 0});
    // Screen y grows upwards, so (0, s.y) is the top left corner. Its world height is the camera's
    // 960 plus the half height of 960.
    expectNear(cam.screenToWorld({0, s.y, 10}), {540 - GetParam().visibleWidth / 2, 1920, 0});
    expectNear(cam.screenToViewport({s.x, 0, 0}), {1, 0, 0});
    // The way there must keep the depth in z, because the way back needs it to find the same
    // point.
    Vec3 p{700, 300, 0};
    expectNear(cam.screenToWorld(cam.worldToScreen(p)), p);
    expectNear(cam.viewportToWorld(cam.worldToViewport(p)), p);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraScreens,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1080}, ScreenCase{{1536, 2048}, 1440},
                                           ScreenCase{{1242, 2688}, 1920 * 1242.0f / 2688}));

using Rects = EngineTest;

// The root is 2340 high with its pivot in the middle, so its top edge lies at y 1170, the value
// the positions below build on.
TEST_F(Rects, BandHangingFromTheTopAndStretchToFill) {
    Object& root = engine.createObject("UIRoot");
    root.setSizeDelta({1080, 2340});  // a tall phone in layout units
    Object& band = engine.createObject("LevelParent", &root);

    band.setAnchors({0, 1}, {1, 1});
    band.setPivot({0.5f, 1});
    // With both anchors on the top edge the offsets are measured from there: from -1920 up to 0
    // gives the height, while the width stretches with the root.
    band.rect().setOffsetMin({0, -1920});
    band.rect().setOffsetMax({0, 0});
    EXPECT_EQ(band.rectSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(band.localPosition().xy(), (Vec2{0, 1170})) << "its pivot sits on the parent's top edge";
    EXPECT_EQ(band.rect().offsetMin(), (Vec2{0, -1920}));

    // With the anchors at opposite corners and zero offsets, the rectangle matches its parent in
    // size and place.
    band.setAnchors({0, 0}, {1, 1});
    band.setPivot({0.5f, 0.5f});
    band.setOffsets({0, 0}, {0, 0});
    EXPECT_EQ(band.rectSize(), (Vec2{1080, 2340}));
    EXPECT_EQ(band.localPosition().xy(), (Vec2{0, 0}));

    // Height and anchored position set directly, as screen fitting does.
    Object& panel = engine.createObject("Panel", &root);
    panel.setAnchors({0, 1}, {1, 1});
    panel.setPivot({0.5f, 1});
    // Sets the resulting size, not the difference from the anchors, so the width stays 1080
    // although it is stretched.
    panel.setRectSize({1080, 1920});
    panel.setAnchoredPosition({0, -920});
    EXPECT_EQ(panel.rectSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(panel.localPosition().y, 1170 - 920.0f);
    // Writing the local position is carried back into the anchored one: y 0 lies 1170 below the
    // anchors on the top edge.
    panel.setLocalPosition({0, 0, 5});
    EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, -1170}));
}

TEST_F(Rects, ANewRectangleSitsOnItsAnchors) {
    Object& panel = engine.createObject("Panel");
    panel.setPivot({0, 1});
    panel.setSizeDelta({560, 150});
    Object& label = engine.createObject("Label", &panel);
    label.setAnchors({0, 0}, {1, 1});  // stretch; nothing else given
    // The panel's pivot is its top left corner, so it reaches from 0 to 560 in x and from 0 down
    // to -150 in y, with its middle at (280, -75).
    EXPECT_EQ(label.position(), Vec3(280, -75, 0)) << "the middle of the panel, not the panel's pivot";
}

TEST_F(Rects, ChildrenFollowWhenTheParentRectChanges) {
    Object& root = engine.createObject("Root");
    root.setSizeDelta({1000, 1000});
    Object& corner = engine.createObject("Corner", &root);
    corner.setAnchors({1, 0}, {1, 0});
    corner.setSizeDelta({10, 10});
    EXPECT_EQ(corner.position().xy(), (Vec2{500, -500}));
    // The corner is tied to the root's lower right. Doubling the width moves that edge from 500 to
    // 1000 without any call on the child, and y stays because the height did.
    root.setSizeDelta({2000, 1000});
    EXPECT_EQ(corner.position().xy(), (Vec2{1000, -500}));
}

TEST_F(Rects, RotationIsAppliedZThenXThenY) {
    Object& o = engine.createObject("Spinner");
    Object& tip = engine.createObject("Tip", &o);
    tip.setLocalPosition({100, 0, 0});
    // A turn of 45 degrees puts the tip at 100 * cos 45° = 70.7107 on both axes.
    o.setLocalEulerAngles({0, 0, 45});
    expectNear(tip.position(), {70.7107f, 70.7107f, 0});
    o.setLocalEulerAngles({0, 90, 90});  // z first puts the tip on the y axis, which a turn about y keeps
    expectNear(tip.position(), {0, 100, 0});
}

// The kept world placements and rectangle sizes against ones worked out from scratch, after each
// kind of change a read can follow: a change high up must reach the grandchild.
TEST_F(Rects, KeptPlacementsFollowEveryChange) {
    Object& root = engine.createObject("Root");
    root.setSizeDelta({1000, 800});
    Object& mid = engine.createObject("Mid", &root);
    mid.setAnchors({0, 0}, {1, 1});
    mid.setLocalScale({2, 2, 1});
    Object& leaf = engine.createObject("Leaf", &mid);
    leaf.setAnchors({1, 1}, {1, 1});
    leaf.setSizeDelta({10, 10});
    Object& other = engine.createObject("Other");
    other.setLocalPosition({-300, 50, 0});

    // Sizes and positions from the rectangles' fields alone, reading nothing kept.
    auto size = [](auto& self, const Object& o) -> Vec2 {
        // The size is the parent's size times the span between the anchors, plus sizeDelta. The
        // leaf's anchors coincide, so its span is zero and it is 10 by 10 whatever its parent
        // measures. The lambda is passed to itself because it has no name to call from inside.
        if (!o.hasRect()) return {};
        const RectLayout& r = *o.rectIfAny();
        return (o.parent() ? self(self, *o.parent()) : Vec2{}) * (r.anchorMax - r.anchorMin) + r.sizeDelta;
    };
    auto local = [&](const Object& o) {
        if (!o.hasRect()) return Affine::trs(o.localPosition(), o.localEulerAngles(), o.localScale());
        const RectLayout& r = *o.rectIfAny();
        const Object* p = o.parent();
        const Vec2 ps = p ? size(size, *p) : Vec2{};
        const Vec2 parentPivot = p && p->hasRect() ? p->rectIfAny()->pivot : Vec2{0.5f, 0.5f};
        // Goes from the parent's pivot to its lower corner, on to the point between the anchors
        // chosen by the child's own pivot, then adds the anchored position. For a parent 1000 wide
        // with a centred pivot and an anchor at 1, that is -500 + 1000 = 500.
        const Vec2 at = -(ps * parentPivot) + ps * (r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot) +
                        r.anchoredPosition;
        return Affine::trs({at.x, at.y, o.localPosition().z}, o.localEulerAngles(), o.localScale());
    };
    auto fresh = [&](const Object& o) {
        // Each ancestor is multiplied on from the left, so the point passes through the nearest
        // parent first and the root last.
        Affine m = local(o);
        for (const Object* p = o.parent(); p; p = p->parent()) m = local(*p) * m;
        return m.t;
    };
    // The changes build on one another and their order matters: 'other moves' reaches the leaf
    // only because mid was put under other just before.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moves", [&] { root.setLocalPosition({5, 6, 0}); }},
        {"root turns", [&] { root.setLocalEulerAngles({0, 0, 30}); }},
        {"root grows", [&] { root.setSizeDelta({1200, 900}); }},
        {"root pivot", [&] { root.setPivot({0, 0}); }},
        {"mid anchors", [&] { mid.setAnchors({0.25f, 0}, {0.75f, 1}); }},
        {"mid pivot", [&] { mid.setPivot({1, 0.25f}); }},
        {"leaf anchors through rect()", [&] { leaf.rect().anchorMin = {0.5f, 0}; }},
        {"mid scale", [&] { mid.setLocalScale({1, 3, 1}); }},
        {"written through rect()", [&] { mid.rect().sizeDelta = {-100, -100}; }},
        {"mid anchored", [&] { mid.setAnchoredPosition({40, -40}); }},
        {"leaf world set", [&] { leaf.setPosition({100, 100, 0}); }},
        {"mid re-parented", [&] { mid.setParent(&other, false); }},
        {"other moves", [&] { other.setLocalPosition({10, 10, 0}); }},
        {"mid back", [&] { mid.setParent(&root, true); }},
    };
    for (const auto& [what, change] : changes) {
        // Reading first fills in the kept values. Without this a change could not leave a stale
        // one behind, and the test would prove nothing.
        for (Object* o : {&root, &mid, &leaf}) (void)o->position(), (void)o->rectSize();
        change();
        for (Object* o : {&root, &mid, &leaf}) {
            expectNear(o->position(), fresh(*o), 1e-2f);
            EXPECT_EQ(o->rectSize(), size(size, *o)) << what << ": " << o->name();
        }
        // Stops at the first change that goes wrong and names it, since every later one starts
        // from the state it left.
        if (HasFailure()) FAIL() << what;
    }
}

// Each test starts with one camera and a rig that takes half a second, or 30 frames, to blend.
class CameraRigTest : public EngineTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        Object& o = engine.createObject("Main Camera");
        o.setPosition({540, 960, -10});
        cam = &o.addComponent<Camera>();
        o.addComponent<CameraRig>().blendTime = 0.5f;
    }
    // The virtual camera is active as soon as it is made, so the order of these calls decides
    // which one is the latest.
    VirtualCamera& vcam(const char* name, float size, Vec3 at) {
        Object& v = engine.createObject(name);
        v.setPosition(at);
        VirtualCamera& c = v.addComponent<VirtualCamera>();
        c.orthographicSize = size;
        return c;
    }
};

TEST_F(CameraRigTest, TheLatestActiveVirtualCameraWinsAndTheRigBlendsToIt) {
    VirtualCamera& main = vcam("Main", 960, {540, 960, -10});
    run.runFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 960) << "the first shot is a cut";

    Object& target = engine.createObject("Target");
    target.setPosition({540, 1500, 0});
    VirtualCamera& zoom = vcam("Zoom", 640, {0, 0, -10});
    // Following replaces x and y with the target's and keeps the camera's own z, so (0, 0, -10)
    // becomes (540, 1500, -10).
    zoom.follow = target;
    run.runFrames(15);  // a quarter second: half-way
    // Only checks that the size lies between the two shots, which leaves the shape of the blend
    // open.
    EXPECT_GT(cam->orthographicSize, 640);
    EXPECT_LT(cam->orthographicSize, 960);
    // That makes 31 frames in all, one more than the blend needs.
    run.runFrames(16);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 640);
    expectNear(cam->object().position(), {540, 1500, -10});

    target.setPosition({540, 1600, 0});
    run.runFrames(1);
    EXPECT_NEAR(cam->object().position().y, 1600, 1e-3) << "it follows once the blend is over";

    // With Zoom gone Main is the latest active one again, and 40 frames cover the blend back.
    zoom.object().setActive(false);
    run.runFrames(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 960);
    (void)main;
}

TEST_F(CameraRigTest, ABoundedRigKeepsTheViewInsideItsRectangle) {
    CameraRig& rig = *cam->object().getComponent<CameraRig>();
    // Without a blend each change shows in full after one frame.
    rig.blendTime = 0;
    rig.boundsMin = {0, 0};
    rig.boundsSize = {1080, 1920};
    // At y 1900 a half height of 640 would reach up to 2540, beyond the top edge at 1920, so the
    // camera is moved down to 1280.
    VirtualCamera& shot = vcam("Shot", 640, {540, 1900, -10});
    run.runFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 640);
    EXPECT_NEAR(cam->object().position().y, 1920 - 640, 1e-3) << "pulled down to the top edge";
    // A half height of 1200 would show 2400 units where the rectangle has 1920, so the size is cut
    // to 960, and only the rectangle's middle still fits as the camera's height.
    shot.orthographicSize = 1200;
    run.runFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 960) << "narrowed to the rectangle";
    expectNear(cam->object().position(), {540, 960, -10});
}

}  // namespace
