// The make-up display's own rules, on pieces built in code: the swipe thresholds, the tick's
// visibility, the kit's page turns and the lipstick page's caps.
#include "makeup/ui_makeup.h"

#include <gtest/gtest.h>

#include "core/module.h"
#include "platform/scene/camera.h"
#include "makeup/hand_controller.h"
#include "makeup/makeup_tools.h"
#include "support/engine_fixture.h"

namespace {

using makeup::SwipePage;
using makeup::UIMakeUp;
using platform::Vec2;

class MakeupDisplayTest : public testing_support::EngineTest {
protected:
    // A display with a tick button and kit pages, none of them shown.
    UIMakeUp& display(int pages) {
        // The root stays inactive until the button, the layer and the pages are linked, so the
        // display finds them when it is activated.
        platform::Object& root = engine.createObject("Display");
        root.setActive(false);
        auto& d = root.addComponent<UIMakeUp>();
        platform::Object& tick = engine.createObject("Tick", &root);
        tick.setActive(false);
        d.btnTickBox = &tick.addComponent<ui::UIButton>();
        platform::Object& green = engine.createObject("Green", &root);
        green.setActive(false);
        d.greenProgressLayer = &green;
        for (int i = 0; i < pages; ++i) {
            platform::Object& page = engine.createObject("Page" + std::to_string(i), &root);
            page.setActive(false);
            d.pageMakeups.emplace_back(&page.addComponent<makeup::MakeupPage>());
        }
        root.setActive(true);
        return d;
    }
    // Gives the lowest active index, or -1 when no page shows. With two pages open it reports just
    // the first.
    static int shownPage(const UIMakeUp& d) {
        for (std::size_t i = 0; i < d.pageMakeups.size(); ++i)
            if (d.pageMakeups[i]->object().activeSelf()) return int(i);
        return -1;
    }
};

TEST_F(MakeupDisplayTest, ASwipeLongerThanAHundredUnitsTurnsThePage) {
    // The length of the whole move is held against 100, and then the sign of x picks the side. To
    // (440, 580) the move is (-60, 80), exactly 100 long, so nothing fires; to (430, 580) it is
    // (-70, 80), about 106, and counts as left. To (500, 650) it is 150 long but has no horizontal
    // part, so neither side fires.
    struct Case {
        Vec2 to;
        int left, right;
    };
    // From (500, 500): exactly 100 does nothing, 101 turns, by the sign of the horizontal move.
    for (const Case& c : {Case{{400, 500}, 0, 0}, Case{{399, 500}, 1, 0}, Case{{601, 500}, 0, 1},
                          Case{{500, 650}, 0, 0}, Case{{440, 580}, 0, 0}, Case{{430, 580}, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y);
        platform::Object& o = engine.createObject("Swipes");
        auto& swipes = o.addComponent<SwipePage>();
        int left = 0, right = 0;
        swipes.eventSwipeLeft.add([&] { ++left; });
        swipes.eventSwipeRight.add([&] { ++right; });
        platform::PointerEvent e;
        // Both positions start equal, so the drag begins with no travel; afterwards only the
        // current position moves.
        e.position = e.pressPosition = {500, 500};
        swipes.OnDragBegin(e);
        e.position = c.to;
        swipes.OnDragEnd(e);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // The listeners refer to this round's counters, so the object goes in the same round as
        // they do.
        engine.destroy(o);
    }
}

TEST_F(MakeupDisplayTest, TheTickShowsFromAProgressOfThreeAndHidesWhenTheSpongeResetsIt) {
    UIMakeUp& d = display(0);
    struct Case {
        int progress;
        bool shown;
    };
    // One display takes the whole row, so the order counts: 0 comes last, after 5 has shown the
    // tick, and proves that it hides again.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{5, true}, Case{0, false}}) {
        // No frame runs between the event and the checks, so the display has to switch both
        // objects within the call itself.
        core::Module::Action_Event_EndProcess(c.progress);
        EXPECT_EQ(d.btnTickBox->object().activeSelf(), c.shown) << c.progress;
        EXPECT_EQ(d.greenProgressLayer->activeSelf(), c.shown) << c.progress;
    }
}

TEST_F(MakeupDisplayTest, PageTurnsStopAtEitherEndOfTheKit) {
    UIMakeUp& d = display(3);
    // The helper leaves every page hidden, so the first one is opened by hand to match the index
    // the turns start from.
    d.pageMakeups[0]->object().setActive(true);
    struct Step {
        bool next;
        int index, shown;
    };
    // The first step back at page 0 and the third step forward at page 2 change nothing; the last
    // step shows that the kit still turns back after being stopped at the end.
    for (const Step& s : {Step{false, 0, 0}, Step{true, 1, 1}, Step{true, 2, 2}, Step{true, 2, 2},
                          Step{false, 1, 1}}) {
        s.next ? d.Action_NextPage() : d.Action_PrevPage();
        // Gives the turn time to play out before the visible page is read.
        run.runSeconds(0.5);
        EXPECT_EQ(d.idxPage, s.index);
        EXPECT_EQ(shownPage(d), s.shown);
    }
}

TEST_F(MakeupDisplayTest, TheLipstickPageRaisesTheThirdCapOnlyWhenATurnOpensIt) {
    platform::Object& page = engine.createObject("Page_Lipstick");
    page.setActive(false);
    auto& lipsticks = page.addComponent<makeup::Page_Lipstick>();
    std::vector<platform::Object*> caps;
    for (int i = 0; i < 4; ++i) {
        platform::Object& stand = engine.createObject("Stand", &page);
        auto& base = stand.addComponent<makeup::BaseLip>();
        caps.push_back(&engine.createObject("LipUp", &stand));
        // Each cap starts down, so a raised one can only be the work of opening the page. With
        // four stands, index 2 is neither the first nor the last.
        caps.back()->setLocalPosition({0, makeup::BaseLip::kCapDown, 0});
        base.lip_up = caps.back();
        lipsticks.baseLips.emplace_back(&base);
    }
    page.setActive(true);
    lipsticks.OpenPage();
    run.runSeconds(0.5);
    for (std::size_t i = 0; i < caps.size(); ++i)
        EXPECT_FLOAT_EQ(caps[i]->localPosition().y, i == 2 ? makeup::BaseLip::kCapUp : makeup::BaseLip::kCapDown) << i;
    page.setActive(false);  // closing puts every cap down at once
    // Only this cap had been raised, and no frame has run since the page closed, so it must drop
    // directly and not by an animation.
    EXPECT_FLOAT_EQ(caps[2]->localPosition().y, makeup::BaseLip::kCapDown);
}

TEST_F(MakeupDisplayTest, TheHintHandSwaysOutToTheFarPointAndBackForEver) {
    platform::Object& hint = engine.createObject("HintHand");
    hint.setActive(false);
    auto& hand = hint.addComponent<makeup::HandController>();
    for (float x : {100.0f, 300.0f, 500.0f}) {
        platform::Object& point = engine.createObject("Point");
        point.setPosition({x, 50, 0});
        hand.points.emplace_back(&point);
    }
    hint.setActive(true);
    run.step();
    // Half a second still, half a second moving, at each point in turn; then from the start.
    struct At {
        double seconds;
        float x;
    };
    // Times count from the start of the sway, and each round runs just the difference. A full trip
    // over three points takes four seconds: 100, 300, 500, 300, and 100 again at 4.0. Whole
    // seconds fall where a move ends and a rest begins, so a frame more or less hardly shifts x.
    double now = 0;
    for (const At& a : {At{0.5, 100}, At{1.0, 300}, At{2.0, 500}, At{3.0, 300}, At{4.0, 100}, At{5.0, 300}}) {
        run.runSeconds(a.seconds - now);
        now = a.seconds;
        EXPECT_NEAR(hint.position().x, a.x, 1) << a.seconds << " s";
    }
    platform::Object& placed = engine.createObject("Placed");
    hand.handTranform = &placed;
    // HandMove places the object linked as handTranform, which was left unset during the sway, and
    // does so at once.
    hand.HandMove({20, 30, 0});
    EXPECT_EQ(placed.position(), (platform::Vec3{20, 30, 0}));
}

TEST_F(MakeupDisplayTest, TheKitSitsByTheShapeOfTheScreenAndWideScreensRaiseTheRest) {
    engine.createObject("Main Camera").addComponent<platform::Camera>().orthographicSize = 960;
    struct Case {
        float width;  // of a 1000-high screen
        float kitY, kitScale, tickY;
    };
    // With the height fixed at 1000, the width alone sets the shape: 560 is a ratio of 0.56. The
    // kit's height does not rise steadily with it, 620 alone shrinks the kit, and 800 alone lifts
    // the tick box. The cases sample each band without pinning its exact limits.
    for (const Case& c : {Case{560, -910, 1, 0}, Case{620, -810, 0.9f, 0}, Case{660, -860, 1, 0}, Case{760, -860, 1, 0},
                          Case{780, -910, 1, 0}, Case{800, -600, 1, 275}}) {
        SCOPED_TRACE(c.width);
        engine.setScreenSize({c.width, 1000});
        platform::Object& root = engine.createObject("Display");
        root.setActive(false);
        auto& d = root.addComponent<UIMakeUp>();
        platform::Object& kit = engine.createObject("Kit", &root);
        platform::Object& tick = engine.createObject("TickBox", &root);
        d.uIMakeUpKit = &kit;
        // This is a separate link from btnTickBox: the layout moves this object, while progress
        // shows or hides the button's.
        d.tickBox = &tick;
        // The screen size is already set here, and the layout is read straight after, so it has to
        // be applied on activation.
        root.setActive(true);
        EXPECT_FLOAT_EQ(kit.localPosition().y, c.kitY);
        EXPECT_FLOAT_EQ(kit.localScale().x, c.kitScale);
        EXPECT_FLOAT_EQ(tick.localPosition().y, c.tickY);
        engine.destroy(root);
        run.step();
    }
}

}  // namespace
