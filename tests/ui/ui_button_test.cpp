/*
 * Covers UIButton's press feedback, its scale handling and the two sources of its click action:
 * bindings read from content and a callback set in code. Input is played through the engine
 * against real panels, and the results are read from a click counter, the sounds heard and the
 * object's scale. The binding tests load small JSON templates, so they also exercise parsing,
 * cloning and writing back.
 */
#include "ui/ui_button.h"

#include <gtest/gtest.h>


#include "platform/content/component_registry.h"
#include "platform/scene/input.h"
#include "platform/util/json.h"
#include "platform/content/template_asset.h"
#include "support/sounds_heard.h"
#include "ui/ui_fixture.h"

using namespace platform;
using testing_support::UiTest;
using ui::UIButton;

namespace {

// What a button's bound action reaches in content.
class ClickCounter : public ComponentOf<ClickCounter> {
public:
    // Public so that tests can read and reset it directly.
    int count = 0;
    void Count() { ++count; }
    const char* typeName() const override { return "ClickCounter"; }
};

class Button : public UiTest {
protected:
    Button() {
        // The registries are shared by the whole process while each test builds a new fixture, so
        // a static initializer keeps the registration to one time.
        static const bool once = [] {
            ComponentRegistry::instance().add<ClickCounter>("ClickCounter");
            ui::SceneActions::add<ClickCounter>("Count", &ClickCounter::Count);
            return true;
        }();
        (void)once;
    }
    long sounds() const { return heard.count("button_click"); }
    // Built from the engine, resources and root of the base fixture, which are ready before this
    // member is constructed.
    testing_support::SoundsHeard heard{engine, *resources, root};
};

TEST_F(Button, PressShrinksUnlessTurnedOffAndEveryPressSoundsAndClicks) {
    struct Case {
        bool isFxz;
        float pressedScale;
    };
    // The shrink is relative to the button's own scale: 2 times 0.95 is 1.9. With isFxz off the
    // scale stays at 2, but sound and click are expected all the same.
    for (Case c : {Case{true, 1.9f}, Case{false, 2.0f}}) {
        SCOPED_TRACE(c.isFxz);
        Object& o = panel("Button", {540, 300});
        o.setLocalScale({2, 2, 1});
        auto& button = o.addComponent<UIButton>();
        button.isFxz = c.isFxz;
        int clicks = 0;
        button.SetUpEvent([&] { ++clicks; });
        heard.forget();

        // Press and release run in separate frames so that the held state can be checked: the
        // sound comes with the press, the click only with the release.
        engine.input().press({540, 300});
        run.runFrames(1);
        EXPECT_EQ(sounds(), 1);
        EXPECT_FLOAT_EQ(o.localScale().x, c.pressedScale);
        EXPECT_FLOAT_EQ(o.localScale().y, c.pressedScale);
        EXPECT_EQ(clicks, 0);
        engine.input().release();
        run.runFrames(1);
        EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));
        EXPECT_EQ(clicks, 1);

        // Disabled, it is inert.
        button.setEnabled(false);
        engine.input().tap({540, 300});
        run.runInput();
        // Both totals still stand at 1 from the earlier press, so the tap added nothing.
        EXPECT_EQ(sounds(), 1);
        EXPECT_EQ(clicks, 1);
        // The next case puts its button at the same point, and this one must not be there to take
        // the touch.
        engine.destroy(o);
        run.runFrames(1);
    }
}

TEST_F(Button, HiddenWhileHeldItComesBackAtItsSize) {
    Object& o = panel("Button", {540, 300});
    o.addComponent<UIButton>();
    engine.input().press({540, 300});
    run.runFrames(1);
    ASSERT_FLOAT_EQ(o.localScale().x, 0.95f);
    // The release arrives while the button is inactive, so it cannot be what restores the scale;
    // hiding or showing has to do that.
    o.setActive(false);
    engine.input().release();
    run.runFrames(1);
    o.setActive(true);
    EXPECT_EQ(o.localScale(), Vec3::one());
}

TEST_F(Button, KeepsTheScaleItStartsWithAndLeavesAloneOneItNeverShrank) {
    Object& o = panel("Button", {540, 300});
    o.addComponent<UIButton>();
    o.setLocalScale({0.9f, 0.9f, 1});  // a screen fit or set-up code, after creation, before start
    run.runFrames(1);
    engine.input().tap({540, 300});
    run.runInput();
    // A button that had noted its scale at creation would go back to 1 here instead of 0.9.
    EXPECT_EQ(o.localScale(), (Vec3{0.9f, 0.9f, 1}));

    // Never pressed since, it does not put back an old scale when it goes.
    o.setLocalScale({1.2f, 1.2f, 1});
    o.setActive(false);
    EXPECT_EQ(o.localScale(), (Vec3{1.2f, 1.2f, 1}));
}

// The button as content binds it: its click counts on the panel it sits in.
const char* kPanel = R"({"name": "Panel", "rect": {"sizeDelta": [1080, 1920]},
  "components": [{"type": "ClickCounter"}],
  "children": [{"name": "Button", "rect": {"sizeDelta": [200, 100]},
    "components": [{"type": "Image"},
                   {"type": "UIButton", "ClickEvent": [{"target": "#ClickCounter", "method": "Count"}]}]}]})";

TEST_F(Button, SetUpEventReplacesOnlyTheCodeActionAndClonesKeepTheBoundOnes) {
    write("Ui/Panel.template.json", kPanel);
    auto panelTemplate = resources->load<Template>("Ui/Panel");
    ASSERT_TRUE(panelTemplate);
    Object& first = engine.instantiate(*panelTemplate->root(), canvas);
    auto* counter = first.getComponent<ClickCounter>();
    auto* button = first.find("Button")->getComponent<UIButton>();
    std::vector<std::string> byCode;
    button->SetUpEvent([&] { byCode.push_back("first"); });
    // Replaces the first callback; the binding from content is kept apart and still runs, so one
    // tap gives one count and one "second".
    button->SetUpEvent([&] { byCode.push_back("second"); });

    engine.input().tap({540, 960});
    run.runInput();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(byCode, std::vector<std::string>{"second"});

    // A copy of the live panel counts on its own counter and carries no code action.
    Object& copy = engine.instantiate(first, canvas);
    // The copy is made after the original has counted a tap, so zeroing makes the 1 below mean
    // exactly one new click.
    copy.getComponent<ClickCounter>()->count = 0;
    // Both panels have their button at the centre of the canvas; hiding the original leaves the
    // tap to the copy.
    first.setActive(false);
    engine.input().tap({540, 960});
    run.runInput();
    EXPECT_EQ(copy.getComponent<ClickCounter>()->count, 1);
    EXPECT_EQ(counter->count, 1);
    // Still the one entry from the first tap, which shows that the callback did not come along
    // with the copy.
    EXPECT_EQ(byCode.size(), 1u);

    // Written back, the binding reads as it was authored.
    ContentErrors errors;
    Json written = writeObjectTree(*panelTemplate->root(), *resources, "Ui/Panel", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(written["children"][0]["components"][1]["ClickEvent"],
              Json::parse(R"([{"target": "#ClickCounter", "method": "Count"}])"));
}

TEST_F(Button, ABindingToAnUnknownOperationIsAContentError) {
    write("Ui/Bad.template.json", R"({"name": "Panel", "components": [{"type": "ClickCounter"}],
      "children": [{"name": "Button", "components": [{"type": "UIButton", "ClickEvent": [
        {"target": "#ClickCounter", "method": "Cuont"}, {"target": "#ClickCounter"}]}]}]})");
    ContentErrors errors;
    resources->load<Template>("Ui/Bad", &errors);
    // Stops the test here on a wrong count, since the lines below index both errors.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].object, "Panel/Button");
    // The entry without a method is reported first although it is second in the list; the
    // well-formed one with the unknown name follows.
    EXPECT_EQ(errors[0].field, "UIButton.ClickEvent[1]");
    EXPECT_NE(errors[0].message.find("needs a \"target\" and a \"method\""), std::string::npos);
    EXPECT_EQ(errors[1].field, "UIButton.ClickEvent[0]");
    EXPECT_NE(errors[1].message.find("ClickCounter offers no action 'Cuont'"), std::string::npos)
        << errors[1].describe();
}

}  // namespace
