/*
 * Checks dialogs on their own and stacked in a manager. The fixture builds inactive dialogs under
 * the test canvas; a test then opens or closes them directly, through the manager or with a queued
 * back key, and runs frames so the tweens can move. What a dialog is doing is read from its two
 * tweens and its object's active flag, so checks made before any frames run see the start of a
 * transition, and checks after settling see its end.
 */
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"
#include "platform/util/log.h"
#include "ui/dialog_manager.h"
#include "ui/ui_fixture.h"

using namespace platform;
using testing_support::UiTest;
using ui::Dialog;
using ui::DialogManager;

namespace {

// The stacking tests need several of these alive at once, which RatePopup's one-per-type rule
// would not allow.
class Popup : public ComponentOf<Popup, Dialog<>> {
public:
    const char* typeName() const override { return "Popup"; }
};

class RatePopup : public ComponentOf<RatePopup, Dialog<RatePopup>> {
public:
    const char* typeName() const override { return "RatePopup"; }
};

class Dialogs : public UiTest {
protected:
    Dialogs() { manager = &engine.createObject("Dialogs").addComponent<DialogManager>(); }

    // A closed dialog whose panel pops (or, without `animated`, that opens and closes at once).
    Popup& dialog(const std::string& name, bool alone, bool animated = true) {
        Object& o = engine.createObject(name, canvas);
        Object& panel = engine.createObject("Panel", &o);
        auto& d = o.addComponent<Popup>();
        d.isShowAlone = alone;
        if (animated) d.popup = &panel;
        // Switched off last, once the component and its panel are in place, so that state() starts
        // out as "closed".
        o.setActive(false);
        return d;
    }
    static std::string state(const Dialog<>& d) {
        // The tweens are asked first because the object stays active while it closes; the active
        // flag alone would call a closing dialog "open".
        if (d.twOpen.active()) return "opening";
        if (d.twClose.active()) return "closing";
        return d.object().activeSelf() ? "open" : "closed";
    }
    void settle() { run.runSeconds(0.25); }
    void back() {
        // The press is only queued here and needs a frame to be handled, so animations also move
        // on by that one frame.
        engine.input().queueBack();
        run.runFrames(1);
    }

    DialogManager* manager = nullptr;
};

TEST_F(Dialogs, OpeningPopsThePanelUpAndClosingPopsItAway) {
    Popup& d = dialog("Rate", true);
    Object& panel = *d.popup;
    int opened = 0, closed = 0, replaced = 0;
    d.OnOpenComplete = [&] { ++opened; };
    d.OnCloseComplete = [&] { ++closed; };
    d.Open();
    EXPECT_TRUE(d.object().activeSelf());
    EXPECT_EQ(panel.localScale(), (Vec3{0, 0, 0}));
    // Of the seven frames the first moves nothing; the other six, at 60 a second, make the 0.1 s.
    // The panel is then at about 1.2, past its final size, before it comes back to 1.
    run.runFrames(7);  // 0.1 s of movement: tweens move from the frame after they are made
    EXPECT_NEAR(panel.localScale().x, 1.2f, 0.02f);
    EXPECT_EQ(state(d), "opening");
    d.Close();  // refused while opening
    settle();
    EXPECT_EQ(panel.localScale(), Vec3::one());
    EXPECT_EQ(state(d), "open");
    EXPECT_EQ(opened, 1);

    // This callback stands in for OnCloseComplete on the coming close, which is why closed stays 0
    // while replaced becomes 1.
    d.OnlyOneEventClose([&] { ++replaced; });
    d.Close();
    run.runSeconds(0.1);
    EXPECT_TRUE(d.object().activeSelf()) << "still closing";
    settle();
    EXPECT_EQ(state(d), "closed");
    EXPECT_EQ(panel.localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(replaced, 1);

    // Without a panel to animate it goes at once.
    Popup& plain = dialog("Plain", true, false);
    plain.OnCloseComplete = [&] { ++closed; };
    plain.Open();
    EXPECT_EQ(state(plain), "open");
    plain.Close();
    EXPECT_EQ(state(plain), "closed");
    EXPECT_EQ(closed, 1);
}

TEST_F(Dialogs, ADialogNotShownAloneLeavesTheOneBelowOpen) {
    Popup& a = dialog("A", true);
    Popup& b = dialog("B", false);
    manager->OpenDialog(&a);
    settle();
    manager->OpenDialog(&b);
    settle();
    EXPECT_EQ(state(a), "open");
    EXPECT_EQ(state(b), "open");
    // Capturing starts after both dialogs are open, so only what the close logs is searched.
    LogCapture log;
    manager->CloseDialog(&b);
    settle();
    EXPECT_EQ(state(a), "open");
    EXPECT_EQ(state(b), "closed");
    EXPECT_EQ(manager->GetTopDialog(), &a);
    EXPECT_FALSE(log.contains("Open next Dialog"));
}

TEST_F(Dialogs, ADialogShownAloneClosesAllBelowAndClosingItReopensOnlyTheNewTop) {
    Popup& a = dialog("A", true);
    Popup& b = dialog("B", false);
    Popup& c = dialog("C", true);
    manager->OpenDialog(&a);
    settle();
    manager->OpenDialog(&b);
    settle();
    manager->OpenDialog(&c);
    // No frame has run since the request: the dialogs below start closing inside the OpenDialog
    // call itself.
    EXPECT_EQ(state(a), "closing");
    EXPECT_EQ(state(b), "closing");
    settle();
    EXPECT_EQ(state(a), "closed");
    EXPECT_EQ(state(b), "closed");
    EXPECT_EQ(state(c), "open");
    // Dialogs closed from above keep their place in the stack, which is how B can be reopened once
    // C goes.
    EXPECT_EQ(manager->dialogStack.size(), 3u);

    LogCapture log;
    manager->CloseDialog(&c);
    settle();
    EXPECT_EQ(state(c), "closed");
    EXPECT_EQ(state(b), "open");
    EXPECT_EQ(state(a), "closed");
    EXPECT_TRUE(log.contains("DialogManager Open next Dialog : B", LogLevel::Info));
    EXPECT_EQ(manager->GetTopDialog(), &b);
}

TEST_F(Dialogs, TheBackKeyClosesTheTopDialogOnlyWhenNothingAnimates) {
    back();  // an empty stack: nothing to do
    EXPECT_FALSE(manager->isShow());

    Popup& a = dialog("A", true);
    Popup& b = dialog("B", true);
    manager->OpenDialog(&a);
    back();
    EXPECT_EQ(state(a), "opening");
    settle();
    manager->OpenDialog(&b);
    settle();

    back();
    // One press does both: B leaves the stack as its closing starts, not when it ends, and A
    // beneath it starts opening in the same frame.
    EXPECT_EQ(state(b), "closing");
    EXPECT_EQ(state(a), "opening");
    back();  // the new top is still opening
    EXPECT_EQ(manager->GetTopDialog(), &a);
    settle();
    EXPECT_EQ(state(a), "open");
    EXPECT_EQ(state(b), "closed");

    back();
    settle();
    EXPECT_EQ(state(a), "closed");
    EXPECT_FALSE(manager->isOnPopup());
}

TEST_F(Dialogs, RefusedRequestsAndTheWarningsTheyLeave) {
    Popup& a = dialog("A", true);
    Popup& b = dialog("B", false);
    LogCapture log;
    manager->CloseDialog(&a);
    EXPECT_TRUE(log.contains("DIALOGMANAGER Close Dialog ERROR: No dialog in stack!", LogLevel::Warning));
    manager->OpenDialog(nullptr);
    EXPECT_TRUE(log.contains("DIALOGMANAGER Open Dialog Error: invalid dialog", LogLevel::Warning));

    manager->OpenDialog(&a);
    manager->OpenDialog(&b);
    settle();
    // Drops the two warnings provoked above, so the empty log speaks only for the two ignored
    // closes.
    log.clear();
    manager->CloseDialog(&a);  // not on top: ignored without a word
    manager->CloseDialog(nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(manager->dialogStack.size(), 2u);
    EXPECT_EQ(state(a), "open");
}

TEST_F(Dialogs, ShowingTheTopDialogAgainDoesNotStackItTwice) {
    // A second tap on the button that shows it, while it pops up: closing it once must close it.
    Popup& a = dialog("A", true);
    Popup& b = dialog("B", true);
    manager->OpenDialog(&a);
    settle();
    manager->OpenDialog(&b);
    // Two frames leave B still popping up when it is requested again.
    run.runFrames(2);
    manager->OpenDialog(&b);
    settle();
    // A second entry for B would make this 3, and a single back press would then leave one B
    // behind.
    EXPECT_EQ(manager->dialogStack.size(), 2u);
    back();
    settle();
    EXPECT_EQ(state(b), "closed");
    EXPECT_EQ(state(a), "open");
}

TEST_F(Dialogs, ADestroyedDialogLeavesTheStack) {
    Popup& a = dialog("A", true);
    Popup& b = dialog("B", true);
    manager->OpenDialog(&a);
    settle();
    manager->OpenDialog(&b);
    settle();
    engine.destroy(b.object());
    // Destruction is not complete when destroy() returns; the stack is looked at after a frame has
    // run.
    run.runFrames(1);
    EXPECT_EQ(manager->GetTopDialog(), &a);
    back();
    settle();
    EXPECT_EQ(state(a), "closed");
    EXPECT_FALSE(manager->isShow());
}

TEST_F(Dialogs, OneDialogPerTypeAndShowGoesThroughTheManager) {
    Object& first = engine.createObject("Rate", canvas);
    first.setActive(false);
    auto& rate = first.addComponent<RatePopup>();
    // The popup was added to an inactive object, so it is switched on and off once before the
    // second one appears. Instance() still finds it while it is inactive.
    first.setActive(true);
    first.setActive(false);
    Object& second = engine.createObject("Rate (2)", canvas);
    second.addComponent<RatePopup>();
    // The duplicate is marked for destruction as soon as it is added, before any frame runs, and
    // the first stays registered.
    EXPECT_TRUE(second.destroyPending());
    EXPECT_EQ(RatePopup::Instance(), &rate);

    // Show() is given no dialog: it takes the registered instance and opens it through the
    // manager, so it lands on the stack.
    RatePopup::Show();
    EXPECT_EQ(manager->GetTopDialog(), &rate);
    EXPECT_TRUE(first.activeSelf());

    engine.destroy(first);
    run.runFrames(1);
    EXPECT_EQ(RatePopup::Instance(), nullptr);
    RatePopup::Show();  // nothing registered: nothing happens
}

}  // namespace
