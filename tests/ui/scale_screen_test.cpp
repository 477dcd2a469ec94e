/*
 * Switches on a panel at several screen sizes and checks how the fit changes its scale, vertical
 * place and height according to the screen's width divided by its height.
 */
#include "ui/scale_screen.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

using namespace platform;
using testing_support::UiTest;
using ui::ScaleScreen;

namespace {

using ScreenFit = UiTest;

TEST_F(ScreenFit, PanelsFitTheAspectRatioWhenCreated) {
    struct Case {
        Vec2 screen;
        bool isIntro;
        float scale;
        float anchoredY, height;  // the authored -100 and 1500 when left alone
    };
    // The ratios sit on the limits themselves, to pin which side an exact 0.51, 0.66 or 0.76
    // belongs to.
    const Case cases[] = {
        {{500, 1000}, false, 0.95f, -100, 1500},  // 0.5: a narrow phone
        {{510, 1000}, false, 1, -920, 1920},      // exactly 0.51
        {{510, 1000}, true, 1, -100, 1500},       // an intro panel keeps its place
        {{1080, 1920}, false, 1, -920, 1920},     // 16:9
        {{660, 1000}, false, 0.9f, -820, 1920},   // exactly 0.66
        {{760, 1000}, true, 0.9f, -820, 1920},    // exactly 0.76, intro or not
        {{800, 1000}, false, 1, -920, 1920},      // a tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << (c.isIntro ? " intro" : ""));
        engine.setScreenSize(c.screen);
        Object& panel = engine.createObject("Panel", canvas);
        // The panel is kept inactive so that isIntro is set before activation, when the fit is
        // worked out.
        panel.setActive(false);
        panel.setAnchoredPosition({30, -100});
        panel.setSizeDelta({1000, 1500});
        // Starting from 2 shows that the fit multiplies the authored scale: 0.95 gives 1.9, while
        // z stays 1.
        panel.setLocalScale({2, 2, 1});
        auto& fit = panel.addComponent<ScaleScreen>();
        fit.isIntro = c.isIntro;
        panel.setActive(true);
        EXPECT_FLOAT_EQ(fit.screenScale, c.scale);
        EXPECT_EQ(panel.localScale(), (Vec3{2 * c.scale, 2 * c.scale, 1}));
        EXPECT_EQ(panel.anchoredPosition(), (Vec2{30, c.anchoredY}));
        EXPECT_EQ(panel.rectSize(), (Vec2{1000, c.height}));
        engine.destroy(panel);
    }
}

}  // namespace
