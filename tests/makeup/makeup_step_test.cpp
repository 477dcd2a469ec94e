// The make-up step on the shipped level 3, played with a finger: the move into the step, the cream
// before the sponge, the stands that take a tool back, and the picks that are ignored.
#include <gtest/gtest.h>

#include "dressing/slot_anim.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "support/play_fixture.h"

namespace {

using makeup::HandCtrl;
using platform::Vec2;

class MakeupStepTest : public testing_support::PlayTest {
protected:
    // Level 3 with the make-up step open (the dirty face, the kit still closed).
    void startMakeup() {
        start(0, false, 3);
        level()->NextMakeUp();
        runSeconds(2.5);
        ASSERT_NE(step(), nullptr);
    }
    // ... and the face cleaned with the cream, the kit open on its first page.
    void startKit() {
        startMakeup();
        ASSERT_TRUE(carryTool(*tool(display().btnCream)));
        runSeconds(2);
        ASSERT_NE(openPage(), nullptr);
    }

    makeup::MakeupCtrl* step() { return makeup::MakeupCtrl::running(); }
    makeup::UIMakeUp& display() { return *step()->m_UIMakeup; }
    dressing::CharacterController& face() { return *step()->m_Character; }
    HandCtrl& hand() { return *HandCtrl::Instance; }
    Vec2 faceOnScreen() { return onScreen(*face().contentFace); }
    static makeup::SlotClean* tool(const platform::Handle<ui::UIButton>& shelf) {
        std::vector<makeup::SlotClean*> found;
        shelf->object().getComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }
    platform::Object* openPage() {
        for (const auto& page : display().pageMakeups)
            if (page && page->object().activeInHierarchy()) return &page->object();
        return nullptr;
    }
    template <class T>
    std::vector<T*> onOpenPage() {
        std::vector<T*> found;
        if (platform::Object* page = openPage()) page->getComponentsInChildren(found);
        return found;
    }
    void turnKit() {
        swipe(*display().animPage->object().find("SwipeArea"), {300, -290}, -600);
    }
    // The cream or sponge carried to her face; true when the face took it.
    bool carryTool(makeup::SlotClean& cleaner) {
        bool taken = false;
        playMove(finger->carry(cleaner.object(), faceOnScreen(), taken));
        return taken;
    }
    // Taps a tool's button, waits for the hand to hold it and leads it to `to`.
    bool tapAndLead(platform::Object& button, Vec2 to) {
        tap(button);
        bool holding = false, taken = false;
        playMove(finger->waitForHold(holding));
        if (!holding) return false;
        playMove(finger->lead(to, taken));
        return taken;
    }
    void playMove(platform::Routine move) {
        platform::RoutineHandle h = finger->startRoutine(std::move(move));
        ASSERT_TRUE(run().runUntil([&] { return !h.running(); }, 60 * 30));
    }
    static std::string skin(const platform::Handle<platform::SkeletonView>& view) { return view->skinName; }
};

TEST_F(MakeupStepTest, SheMovesIntoTheStepDressedAsSheWasAndAHandMidDropIsLetGo) {
    start(0, false, 3);
    dressing::CharacterController& dressed = heroine();
    // The hand is still dropping an item the dressing stage just took when the step changes.
    dressing::SlotAnim& slot = *dressed.slotCloths.front();
    slot.startRoutine(HandCtrl::Instance->dropItem());
    ASSERT_TRUE(HandCtrl::Instance->isBlock);
    level()->NextMakeUp();
    EXPECT_FALSE(HandCtrl::Instance->isBlock);
    EXPECT_EQ(flow::GameController::Instance->typeGame, core::TYPE_GAME::MAKEUP);
    ASSERT_TRUE(level()->m_UIMakeup);
    EXPECT_FALSE(level()->m_UIMakeup->object().activeInHierarchy()) << "the stage waits for her to grow into it";
    runSeconds(2.5);
    ASSERT_NE(step(), nullptr);
    EXPECT_FALSE(level()->stgChangeCloth->activeSelf());
    EXPECT_FALSE(ui::UIController::gamePlay()->object().activeSelf());
    EXPECT_TRUE(face().face_Dirty->object().activeSelf()) << "the step opens on a dirty face";
    for (auto view : {&dressing::CharacterController::slot_Hair_Top, &dressing::CharacterController::slot_Shirt,
                      &dressing::CharacterController::slot_Skirt, &dressing::CharacterController::slot_Eyes,
                      &dressing::CharacterController::slot_Mouth})
        EXPECT_EQ(skin(face().*view), skin(dressed.*view));
    EXPECT_EQ(face().slot_body->sprite, dressed.slot_body->sprite);
}

TEST_F(MakeupStepTest, TheSpongeDoesNothingUntilTheCreamHasCleanedHerFace) {
    startMakeup();
    makeup::SlotClean& sponge = *tool(display().btnClean);
    makeup::SlotClean& cream = *tool(display().btnCream);
    EXPECT_TRUE(carryTool(sponge));
    EXPECT_TRUE(face().face_Dirty->object().activeSelf());
    EXPECT_FALSE(step()->isUsedDirty);
    runSeconds(1);
    EXPECT_EQ(openPage(), nullptr) << "the kit stays closed";

    EXPECT_TRUE(carryTool(cream));
    EXPECT_FALSE(face().face_Dirty->object().activeSelf());
    EXPECT_TRUE(step()->isUsedDirty);
    runSeconds(2);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(step()->typeMakeupCurrent, core::TYPE_MAKEUP::MASCARA);

    // The cream is used up; the sponge now takes the make-up off.
    bool taken = true;
    playMove(finger->carry(cream.object(), faceOnScreen(), taken));
    EXPECT_FALSE(taken);
    EXPECT_FALSE(hand().objChild);
    auto swatches = onOpenPage<makeup::ColorMakeup>();
    ASSERT_FALSE(swatches.empty());
    ASSERT_TRUE(tapAndLead(swatches[0]->object(), faceOnScreen()));
    EXPECT_EQ(skin(face().slot_Mascara), "mascara-1");
    EXPECT_EQ(face().scoreMakeUpWin(), 1);
    EXPECT_TRUE(carryTool(sponge));
    EXPECT_EQ(skin(face().slot_Mascara), "mascara-0");
    EXPECT_EQ(face().scoreMakeUpWin(), 0);
}

TEST_F(MakeupStepTest, ACreamLetGoNearItsShelfGoesBackAndOneLetGoFartherStaysInTheHand) {
    startMakeup();
    makeup::SlotClean& cream = *tool(display().btnCream);
    const Vec2 shelf = onScreen(display().btnCream->object());
    struct Case {
        Vec2 to;  // where the finger lets go, from the shelf
        bool kept;
    };
    for (const Case& c : {Case{{0, 40}, false}, Case{{0, -400}, true}}) {
        SCOPED_TRACE(c.to.y);
        bool taken = false;
        playMove(finger->carry(cream.object(), shelf + c.to, taken));
        EXPECT_EQ(hand().objChild.get() == &cream.object(), c.kept);
        EXPECT_EQ(cream.isUsed, c.kept);
        EXPECT_EQ(cream.object().parent() == &display().btnCream->object(), !c.kept);
    }
    EXPECT_TRUE(face().face_Dirty->object().activeSelf()) << "held, the cream waits for her face";
}

TEST_F(MakeupStepTest, ALipstickTakenBackToItsStandGoesHomeWithoutColouringHerLips) {
    startKit();
    turnKit();
    turnKit();
    ASSERT_EQ(step()->typeMakeupCurrent, core::TYPE_MAKEUP::LIPSTICK);
    auto stands = onOpenPage<makeup::BaseLip>();
    ASSERT_EQ(stands.size(), 5u);
    makeup::BaseLip& stand = *stands[0];
    platform::Object& lipstick = stand.lipDrag->object();
    // Chosen, led away from the stand and back onto it: its collider takes it back.
    tap(stand.object());
    bool holding = false, taken = false;
    playMove(finger->waitForHold(holding));
    ASSERT_TRUE(holding);
    EXPECT_EQ(hand().objChild.get(), &lipstick);
    const Vec2 home = onScreen(stand.object());
    playMove(finger->lead(home + Vec2{0, -300}, taken));
    playMove(finger->lead(home, taken));
    EXPECT_TRUE(taken);
    EXPECT_FALSE(hand().objChild);
    EXPECT_EQ(lipstick.parent(), &stand.object());
    EXPECT_EQ(skin(face().slot_Mouth), "mouth-0");

    // Another stand chosen puts the first one's cap down; its lipstick goes on her lips.
    ASSERT_TRUE(tapAndLead(stands[3]->object(), faceOnScreen()));
    EXPECT_EQ(skin(face().slot_Mouth), "mouth-4");
    EXPECT_FLOAT_EQ(stand.lip_up->localPosition().y, makeup::BaseLip::kCapDown);
    EXPECT_FLOAT_EQ(stands[3]->lip_up->localPosition().y, makeup::BaseLip::kCapUp);
}

TEST_F(MakeupStepTest, ChoosingAnotherLensSendsTheCarriedOneHome) {
    startKit();
    for (int i = 0; i < 3; ++i) turnKit();
    ASSERT_EQ(step()->typeMakeupCurrent, core::TYPE_MAKEUP::LENS);
    auto stands = onOpenPage<makeup::BaseLen>();
    ASSERT_GE(stands.size(), 2u);
    tap(stands[0]->object());
    bool holding = false;
    playMove(finger->waitForHold(holding));
    ASSERT_EQ(hand().objChild.get(), &stands[0]->itemDrag->object());
    // The hand waits over the stand where it was tapped: the stand does not take the lens back.
    runSeconds(1.1);
    EXPECT_FALSE(stands[0]->boxCollider2D->enabled()) << "not while the lens is still over its stand";
    EXPECT_EQ(hand().objChild.get(), &stands[0]->itemDrag->object());

    tap(stands[1]->object());
    playMove(finger->waitForHold(holding));
    EXPECT_EQ(hand().objChild.get(), &stands[1]->itemDrag->object());
    EXPECT_EQ(stands[0]->itemDrag->object().parent(), &stands[0]->object());
    runSeconds(1.1);
    EXPECT_FALSE(stands[0]->boxCollider2D->enabled()) << "home already: nothing to take back";
    bool taken = false;
    playMove(finger->lead(faceOnScreen(), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(skin(face().slot_Pupil), "pupil-2");
}

TEST_F(MakeupStepTest, PicksThatComeAtTheWrongMomentAreIgnored) {
    startKit();
    auto swatches = onOpenPage<makeup::ColorMakeup>();
    ASSERT_GE(swatches.size(), 2u);
    makeup::SlotClean& sponge = *tool(display().btnClean);

    // While the pen flies to its swatch the hand is blocked: the sponge is not picked.
    tap(swatches[0]->object());
    runSeconds(0.1);
    ASSERT_TRUE(hand().isBlock);
    const Vec2 at = onScreen(sponge.object());
    playMove(finger->drag(at, at + Vec2{0, -60}, 6));
    EXPECT_FALSE(sponge.isUsed);
    bool holding = false;
    playMove(finger->waitForHold(holding));
    platform::Object& pen = *step()->penDrag;
    ASSERT_EQ(hand().objChild.get(), &pen);
    const platform::Image& picture = *pen.getComponent<platform::Image>();
    EXPECT_EQ(picture.sprite, swatches[0]->sprPen) << "the pen shows the colour it carries";
    // A pen held: another swatch does not send it anywhere, nor change its colour.
    tap(swatches[1]->object());
    runSeconds(0.2);
    EXPECT_FALSE(hand().isBlock);
    EXPECT_EQ(hand().dataDrag.clothName, "mascara-1");
    EXPECT_EQ(picture.sprite, swatches[0]->sprPen);
    // Nor does the sponge come while the pen is carried.
    playMove(finger->drag(at, at + Vec2{0, -60}, 6));
    EXPECT_EQ(hand().objChild.get(), &pen);
    bool taken = false;
    playMove(finger->lead(faceOnScreen(), taken));
    EXPECT_EQ(skin(face().slot_Mascara), "mascara-1");
}

TEST_F(MakeupStepTest, ALensChosenWhileThePenFliesLeavesTheHandReadyForThePenAgain) {
    startKit();
    auto swatches = onOpenPage<makeup::ColorMakeup>();
    ASSERT_FALSE(swatches.empty());
    for (int i = 0; i < 3; ++i) turnKit();
    auto lenses = onOpenPage<makeup::BaseLen>();
    ASSERT_FALSE(lenses.empty());
    // The pen is sent for from the mascara page, and a lens chosen while it flies to its swatch.
    step()->Action_PickMascara(*swatches[0]);
    runSeconds(0.2);
    ASSERT_TRUE(hand().isBlock);
    lenses[0]->Action_btnSelect();
    bool holding = false, taken = false;
    playMove(finger->waitForHold(holding));
    ASSERT_EQ(hand().objChild.get(), &lenses[0]->itemDrag->object());
    playMove(finger->lead(faceOnScreen(), taken));
    EXPECT_TRUE(taken) << "the hand touches her face again";
    EXPECT_EQ(skin(face().slot_Pupil), "pupil-1");
    EXPECT_EQ(step()->penDrag->parent(), step()->penDrag->getComponent<makeup::PenDrag>()->parentBase.get());
    // The pen comes when sent for again.
    step()->Action_PickMascara(*swatches[0]);
    playMove(finger->waitForHold(holding));
    EXPECT_EQ(hand().objChild.get(), step()->penDrag.get());
}

}  // namespace
