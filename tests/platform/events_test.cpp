/*
 * Drives simulated pointer input through the engine and checks which object is hit and which
 * events its handlers receive. Tests build images on a canvas, queue presses, moves and releases,
 * then call runInput to have them processed. Listener components append what they hear to the
 * fixture's journal, and take() hands that journal over for comparison, so both the events and
 * their order are pinned. Other tests ask hitTest directly or watch a widget's own state change.
 */
#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/scene/input.h"
#include "platform/scene/widgets.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;
using testing_support::Journal;

namespace {

// Notes every pointer event it takes, as "<object>.<event>".
class Listener : public ComponentOf<Listener>,
                 public PressHandler,
                 public ReleaseHandler,
                 public ClickHandler,
                 public DragBeginHandler,
                 public DragHandler,
                 public DragEndHandler,
                 public DropHandler {
public:
    // Must be set before the first event arrives, since note() uses it unchecked; Pointer::listen
    // does this.
    Journal* journal = nullptr;
    void note(const char* what) { journal->push_back(object().name() + "." + what); }
    void OnPointerPress(const PointerEvent&) override { note("press"); }
    void OnPointerRelease(const PointerEvent&) override { note("release"); }
    void OnPointerClick(const PointerEvent&) override { note("click"); }
    void OnDragBegin(const PointerEvent&) override { note("dragBegin"); }
    void OnDrag(const PointerEvent&) override { note("drag"); }
    void OnDragEnd(const PointerEvent&) override { note("dragEnd"); }
    void OnDrop(const PointerEvent&) override { note("drop"); }
};

// A 1080x1920 screen looking at a world canvas of the same size: screen pixels = world units.
class Pointer : public EngineTest {
protected:
    // The default parent for image(), created in SetUp before each test.
    Object* canvas = nullptr;
    void SetUp() override {
        Object& cam = engine.createObject("Camera");
        // Camera and canvas share the centre (540, 960), so the canvas spans 0 to 1080 across and
        // 0 to 1920 up, matching the screen's pixels.
        cam.setPosition({540, 960, -10});
        cam.addComponent<Camera>();
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->setSizeDelta({1080, 1920});
        canvas->setPosition({540, 960, 0});
    }
    // The centre is a world position even for a nested object: Page, Cell and Icon below are all
    // given (540, 960) and lie on top of each other. A null parent means the canvas. The Image
    // component is what makes the object something a touch can hit.
    Object& image(const std::string& name, Object* parent, Vec2 center, Vec2 size) {
        Object& o = engine.createObject(name, parent ? parent : canvas);
        o.setSizeDelta(size);
        o.setPosition({center.x, center.y, 0});
        o.addComponent<Image>();
        return o;
    }
    // Adds a handler for every event the Listener class covers and connects it to the journal. An
    // object without this call can still be hit but stays silent.
    Listener& listen(Object& o) {
        Listener& l = o.addComponent<Listener>();
        l.journal = &journal;
        return l;
    }
};

TEST_F(Pointer, EventsBubbleToTheNearestHandlerUpTheChain) {
    Object& page = image("Page", nullptr, {540, 960}, {800, 800});
    listen(page);
    Object& cell = image("Cell", &page, {540, 960}, {200, 200});
    image("Icon", &cell, {540, 960}, {100, 100});  // topmost, no handler of its own
    engine.input().tap({540, 960});
    run.runInput();
    // Neither Icon nor Cell has a handler, so press, release and click all climb to Page.
    EXPECT_EQ(take(), (Journal{"Page.press", "Page.release", "Page.click"}));
    // hitTest still names the topmost image; the climb to a handler is a separate step after it.
    EXPECT_EQ(engine.events().hitTest({540, 960})->name(), "Icon");
}

TEST_F(Pointer, ClickNeedsTheReleaseOverTheSameHandler) {
    Object& a = image("A", nullptr, {300, 960}, {200, 200});
    Object& b = image("B", nullptr, {800, 960}, {200, 200});
    listen(a);
    listen(b);
    engine.input().press({300, 960});
    engine.input().queue({true, {800, 960}});  // jumps: far past the drag threshold, but A drags
    // The release happens over B. A began the press and the drag, so it gets the release and
    // dragEnd, B gets only the drop, and nobody gets a click.
    engine.input().release();
    run.runInput();
    EXPECT_EQ(take(), (Journal{"A.press", "A.dragBegin", "A.drag", "A.release", "A.dragEnd", "B.drop"}));
}

// One row of the threshold test: how far the pointer moves sideways, in pixels, and the events
// that must follow.
struct ThresholdCase {
    float move;
    Journal expected;
};

class DragThreshold : public Pointer, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThreshold, SmallMovesStayAClickLargerOnesDrag) {
    Object& item = image("Item", nullptr, {540, 960}, {300, 300});
    listen(item);
    // Set explicitly so that the moves of 9 and 12 fall on either side of it, whatever the default
    // is.
    engine.events().dragThreshold = 10;
    // The item reaches 150 pixels to each side of the press, so both moves end over it. That is
    // why the longer one also reports a drop on the item itself.
    engine.input().drag({{540, 960}, {540 + GetParam().move, 960}}, 3);
    run.runInput();
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, DragThreshold,
                         ::testing::Values(ThresholdCase{9, {"Item.press", "Item.release", "Item.click"}},
                                           ThresholdCase{12,
                                                         {"Item.press", "Item.dragBegin", "Item.drag",
                                                          "Item.release", "Item.dragEnd", "Item.drop"}}));

TEST_F(Pointer, TopmostInDrawOrderWinsAndSortLayersOverrideTheHierarchy) {
    Object& back = image("Back", nullptr, {540, 960}, {400, 400});
    Object& front = image("Front", nullptr, {540, 960}, {400, 400});
    // Both images fill the same area and neither has a sort layer, so the one created later is in
    // front.
    EXPECT_EQ(engine.events().hitTest({540, 960}), &front);
    SortLayer& band = back.addComponent<SortLayer>();
    band.order = 5;
    EXPECT_EQ(engine.events().hitTest({540, 960}), &back);
    band.order = -1;  // a band changed with nothing else in the hierarchy
    EXPECT_EQ(engine.events().hitTest({540, 960}), &front);
    band.order = 5;
    // Back now spans x 360 to 760 and still covers the tested point.
    back.setPosition({560, 960, 0});  // moving keeps the order
    EXPECT_EQ(engine.events().hitTest({540, 960}), &back);
    // An image that takes no touches lets them through to whatever lies behind, here Front.
    back.getComponent<Image>()->receivesTouches = false;
    EXPECT_EQ(engine.events().hitTest({540, 960}), &front);
    front.setActive(false);
    // Front is inactive and Back ignores touches, so nothing is left to hit.
    EXPECT_EQ(engine.events().hitTest({540, 960}), nullptr);
    EXPECT_EQ(engine.events().hitTest({10, 10}), nullptr);
}

TEST_F(Pointer, RotatedElementsAreHitOnTheirOwnShape) {
    Object& bar = image("Bar", nullptr, {540, 960}, {600, 40});
    // After the quarter turn the bar covers x 520 to 560 and y 660 to 1260. The first point lies
    // inside that; the second lies inside only the unrotated shape, x 240 to 840.
    bar.setLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(engine.events().hitTest({540, 1200}), &bar);
    EXPECT_EQ(engine.events().hitTest({800, 960}), nullptr);
}

TEST_F(Pointer, SliderFollowsTheDragAndToggleFlipsOnClick) {
    Object& s = image("Speed", nullptr, {540, 960}, {1000, 50});
    Slider& slider = s.addComponent<Slider>();
    slider.minValue = 0.5f;
    slider.maxValue = 2.5f;
    std::vector<float> heard;
    slider.onValueChanged.add([&](float v) { heard.push_back(v); });
    // The slider spans x 40 to 1040. A press in the middle gives 0.5 + 0.5 * 2 = 1.5, and the drag
    // to the right end gives the maximum, 2.5.
    engine.input().drag({{540, 960}, {1040, 960}}, 2);
    run.runInput();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(heard.front(), 1.5f) << "the press sets the value under the finger";

    // Placed well below the slider, which still exists, so the tap reaches only the toggle.
    Object& t = image("Ads", nullptr, {540, 300}, {100, 100});
    Toggle& toggle = t.addComponent<Toggle>();
    engine.input().tap({540, 300});
    run.runInput();
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(Pointer, IntegerFieldKeepsOnlyWholeNumbers) {
    Object& f = image("Level", nullptr, {540, 960}, {300, 80});
    InputField& field = f.addComponent<InputField>();
    field.content = InputField::Content::Integer;
    engine.input().tap({540, 960});
    run.runInput();
    EXPECT_TRUE(field.focused());
    // Unwanted characters are dropped one by one instead of rejecting the whole text: "a" and "."
    // go, the leading minus and the digits stay.
    field.typeText("-1a2.5");
    EXPECT_EQ(field.text(), "-125");
    std::string ended;
    field.onEndEdit.add([&](const std::string& s) { ended = s; });
    field.endEdit();
    EXPECT_EQ(ended, "-125");
}

TEST_F(Pointer, OverlayCanvasMapsScreenPixelsThroughItsScale) {
    engine.setScreenSize({540, 960});  // half-size window
    Object& overlay = engine.createObject("Popup");
    Canvas& c = overlay.addComponent<Canvas>();
    c.mode = Canvas::Mode::Overlay;
    // Called after the screen size and mode are set. The canvas keeps its 1080x1920 layout, and
    // 540 / 1080 gives the scale of 0.5.
    c.fitToScreen();
    EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5f);
    EXPECT_EQ(overlay.rectSize(), (Vec2{1080, 1920}));
    Object& button = engine.createObject("Close", &overlay);
    button.setAnchors({1, 1}, {1, 1});
    button.setSizeDelta({100, 100});
    button.setAnchoredPosition({-50, -50});  // the top-right corner
    button.addComponent<Image>();
    // The button fills x 980 to 1080 and y 1820 to 1920 on the canvas, which is x 490 to 540 and y
    // 910 to 960 on screen. So 530 hits it and 470 misses on the left.
    EXPECT_EQ(engine.events().hitTest({530, 950}), &button);
    EXPECT_EQ(engine.events().hitTest({470, 950}), nullptr);
}

}  // namespace
