/*
 * Checks the larger-text setting twice over: the fitting arithmetic by itself, then the switch in
 * the settings popup of a running game. The play tests work through taps, let some time pass, and
 * compare a label with the size it had before the first tap.
 */
#include "ui/text_size.h"

#include <gtest/gtest.h>

#include "support/play_fixture.h"
#include "ui/setting_popup.h"

namespace {

using testing_support::PlayTest;

TEST(TextSizeFit, GrowsALabelOnlyAsFarAsItsRectangleHoldsTheLines) {
    struct Case {
        const char* name;
        const char* text;
        platform::Vec2 box;
        bool larger;
        float low, high;  // the size drawn, for a label authored at 40
    };
    // Full growth takes 40 to 50, a factor of 1.25. Where the box stops it earlier the case gives
    // a range, and 40 stays the floor even when the text does not fit at all.
    const Case cases[] = {
        {"switched off", "Settings", {560, 80}, false, 40, 40},
        {"a short line with room", "Settings", {560, 80}, true, 50, 50},
        {"one line, the box too low for more", "Settings", {560, 52}, true, 40, 43.4f},
        {"a sentence that wraps to a third line when grown", "Check your internet connection and try again.",
         {700, 120}, true, 40, 48},
        {"no room at all", "Check your internet connection and try again.", {300, 60}, true, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float size = ui::TextSize::fitted(c.text, 40, c.box, c.larger);
        EXPECT_GE(size, c.low);
        EXPECT_LE(size, c.high);
    }
}

class LargerText : public PlayTest {
protected:
    platform::Text& reminder() { return *display().remindTxt; }
    // Flips the setting, so a second call undoes the first. It closes the popup again to leave the
    // settings button ready for that call.
    void switchIt() {
        tap(display().settingBtn->object());
        ui::SettingPopUp& popup = *ui::UIController::Instance->settingPopUp;
        ASSERT_TRUE(popup.isOpen());
        tap(popup.largeTextBtn->object());
        tap(popup.closeBtns.front()->object());
        runSeconds(0.1);
    }
};

TEST_F(LargerText, TheSettingsSwitchGrowsTheLabelsAndIsKept) {
    start();
    const float authored = reminder().fontSize;
    switchIt();
    EXPECT_GT(reminder().fontSize, authored) << "the reminder line grew";
    // Only an upper bound, because the label's rectangle may stop it short of the full factor.
    EXPECT_LE(reminder().fontSize, authored * ui::kLargerTextFactor);
    EXPECT_TRUE(ui::TextSize::larger());

    reopen();
    runSeconds(0.2);
    EXPECT_TRUE(ui::TextSize::larger()) << "the switch is saved";
    // Looked up after reopening, since pointers from the earlier session would be stale.
    const platform::Text& title = *find("HUD/UIRoot/Screen/SettingPopUp/Panel/Card/Title")->getComponent<platform::Text>();
    EXPECT_FLOAT_EQ(title.fontSize, 60 * ui::kLargerTextFactor);
}

TEST_F(LargerText, SwitchedOffTheLabelsAreAsAuthoredAgain) {
    start();
    const float authored = reminder().fontSize;
    switchIt();
    switchIt();
    runSeconds(0.6);
    EXPECT_FALSE(ui::TextSize::larger());
    EXPECT_FLOAT_EQ(reminder().fontSize, authored);
}

}  // namespace
