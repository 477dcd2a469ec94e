// What the make-up step shows a player for what they do: a lipstick put back sits in its closed
// stand, and the tick tapped with a tool in the hand shakes instead of doing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/player_bot.h"
#include "core/module.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "platform/render/screen_boxes.h"
#include "platform/scene/skeleton_view.h"
#include "support/play_fixture.h"
#include "ui/ui_button.h"

namespace {

using platform::ScreenBox;
using platform::Vec2;

class MakeupFeedback : public testing_support::PlayTest {
protected:
    static constexpr int kMakeupLevel = 3;

    makeup::UIMakeUp& kit() { return *level()->m_UIMakeup; }
    dressing::CharacterController& face() { return *level()->makeupCtrl->m_Character; }
    std::string mouth() { return face().slot_Mouth ? face().slot_Mouth->skinName : ""; }
};

TEST_F(MakeupFeedback, ALipstickPutBackAfterUseSitsUnderItsClosedCap) {
    start(0, false, kMakeupLevel);
    platform::Object& botObject = engine().createObject("PlayerBot");
    botObject.addComponent<app::PlayerBot>();
    ASSERT_TRUE(run().runUntil([&] { return level()->m_UIMakeup && kit().object().activeInHierarchy(); }, 60 * 60));
    const std::string bare = mouth();
    // The bot puts a lipstick on; the player looks at the stands once it is back.
    ASSERT_TRUE(run().runUntil([&] { return mouth() != bare; }, 60 * 60)) << "no lipstick went on";
    engine().destroy(botObject);
    ASSERT_TRUE(run().runUntil([] { return !makeup::HandCtrl::Instance->isDraging(); }, 60 * 5));
    runSeconds(1);
    std::vector<makeup::BaseLip*> stands;
    for (const auto& page : kit().pageMakeups)
        if (page && page->object().activeInHierarchy()) page->object().getComponentsInChildren(stands);
    ASSERT_FALSE(stands.empty()) << "the lipstick page is not showing";
    for (makeup::BaseLip* stand : stands) {
        SCOPED_TRACE(stand->object().name());
        const platform::Object* caseArt = stand->object().findChild("Case");
        ASSERT_NE(caseArt, nullptr);
        // Boxes count from the top of the screen: the cap's lower edge reaches into the case.
        EXPECT_GT(screenBox(*stand->lip_up).min.y + screenBox(*stand->lip_up).size.y, screenBox(*caseArt).min.y)
            << "the cap hangs above its case";
    }
}

TEST_F(MakeupFeedback, TheTickTappedWithAToolInTheHandShakesAndTheStepStays) {
    start(0, false, kMakeupLevel);
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([&] { return level()->m_UIMakeup && kit().object().activeInHierarchy(); }, 60 * 20));
    runSeconds(1);
    // Far enough along for the tick, with the cream in the hand.
    core::Module::Action_Event_EndProcess(3);
    ui::UIButton* tick = kit().btnTickBox.get();
    ASSERT_TRUE(run().runUntil([&] { return tick->object().activeInHierarchy(); }, 60 * 2));
    std::vector<makeup::SlotClean*> creams;
    level()->makeupCtrl->object().getComponentsInChildren(creams);
    ASSERT_FALSE(creams.empty());
    makeup::HandCtrl::Instance->Action_SetPickCream(&creams.front()->object());
    runSeconds(0.3);
    ASSERT_TRUE(makeup::HandCtrl::Instance->isDraging());

    tap(tick->object());
    float most = 0;
    for (int frame = 0; frame < 20; ++frame) {
        run().runFrames(1);
        most = std::max(most, std::abs(tick->object().localEulerAngles().z));
    }
    EXPECT_GT(most, 3) << "the tick did not move";
    runSeconds(1);
    EXPECT_NEAR(tick->object().localEulerAngles().z, 0, 0.01) << "the shake ends upright";
    EXPECT_TRUE(kit().object().activeInHierarchy()) << "the step moved on with a tool in the hand";
}

// A tap on a lens or lashes stand puts the tool in the hand, and it stays there while the player
// takes a moment before leading it to her face.
TEST_F(MakeupFeedback, ATappedLensStaysInTheHandWhileThePlayerLooksBeforeMoving) {
    for (core::TYPE_MAKEUP page : {core::TYPE_MAKEUP::LENS, core::TYPE_MAKEUP::EYELASHES}) {
        SCOPED_TRACE(int(page));
        start(0, false, kMakeupLevel);
        platform::Object& botObject = engine().createObject("PlayerBot");
        botObject.addComponent<app::PlayerBot>();
        makeup::MakeupCtrl* step = nullptr;
        ASSERT_TRUE(run().runUntil([&] {
            step = level()->makeupCtrl.get();
            return step && step->typeMakeupCurrent == page;
        }, 60 * 90));
        engine().destroy(botObject);
        ASSERT_TRUE(run().runUntil([] { return !makeup::HandCtrl::Instance->isDraging(); }, 60 * 5));
        runSeconds(1.5);  // the page has turned
        std::vector<makeup::BaseLen*> stands;
        for (const auto& p : kit().pageMakeups)
            if (p && p->object().activeInHierarchy()) p->object().getComponentsInChildren(stands);
        ASSERT_FALSE(stands.empty());
        makeup::BaseLen& stand = *stands.back();
        // On the stand's case, below the tool, as a player taps it.
        const platform::Object* caseArt = stand.object().findChild("Case");
        ASSERT_NE(caseArt, nullptr);
        Vec2 at;
        ASSERT_TRUE(app::Finger::spotOn(*caseArt, at));
        tap(at);
        runSeconds(2.5);
        EXPECT_TRUE(makeup::HandCtrl::Instance->isDraging()) << "the tool went back by itself";
        EXPECT_NE(stand.itemDrag->object().parent(), &stand.object()) << "the tool is in its stand";
        session.reset();
    }
}

}  // namespace
