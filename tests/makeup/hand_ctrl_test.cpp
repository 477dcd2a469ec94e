/*
 * Drives the hand through whole drags on simulated frames: press, pick, carry, then a cancel, a
 * drop or a cleanup. Picks follow a press, because the hand flies to the finger, and the pick's
 * callback is what makes the item the carry. From there letting go starts a countdown to the
 * cancel, while a drop runs as a routine on the slot. The waits are cut to fall between these
 * stages, so they depend on one another and on the 0.3 second gestures of the fixture's skeleton.
 */
#include "makeup/hand_ctrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "makeup/hand_fixture.h"

using namespace makeup_testing;
using makeup::HandCtrl;
using platform::RecordingHaptics;

namespace {

// Compares x and y only, so the depth of the hand plays no part; `what` names the stage in a
// failure.
void expectXY(Vec3 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(HandTest, APickFliesToTheFingerAndTakesTheItemIntoThePalm) {
    hand->ClearAll();  // on its way to rest: the pick must cut that short
    run.runFrames(5);
    press({400, 700});
    askForPick();

    // No frame has run since the request, so all of this is set inside the call itself: the hand
    // jumps to the finger, and that point becomes origin, last position and target together.
    EXPECT_EQ(handAt(), world({400, 700}));
    EXPECT_EQ(hand->originMousePos, world({400, 700}));
    EXPECT_EQ(hand->lastMousePos, world({400, 700}));
    EXPECT_EQ(hand->handTarget, world({400, 700}));
    EXPECT_TRUE(hand->isBlock);
    EXPECT_TRUE(hand->isDraging());
    EXPECT_EQ(spine->currentAnimation(), "Pick");
    // The part starts 2000 below the world origin, from where it has to slide up to its local
    // zero.
    EXPECT_EQ(pointSub->position(), (Vec3{0, -2000, 0}));
    EXPECT_EQ(haptics.records(), (std::vector<RecordingHaptics::Record>{{RecordingHaptics::Pulse::Pop, 50}}));

    run.runSeconds(0.2);
    EXPECT_EQ(pointSub->localPosition(), Vec3{}) << "the pick part has slid in";
    EXPECT_EQ(item->object().parent(), item->home.get()) << "still in its cell during the gesture";

    // Now 0.35 seconds after the request, just past the 0.3 second Pick animation. The change of
    // parent keeps the world position, so the item is still over its cell and its way into the
    // palm comes afterwards.
    run.runSeconds(0.15);
    EXPECT_EQ(item->object().parent(), palm);
    EXPECT_NEAR(item->object().position().x, kCellAt.x, 0.01f) << "taken where it lay";
    EXPECT_NEAR(item->object().position().y, kCellAt.y, 0.01f);
    EXPECT_EQ(picked, 0);

    ASSERT_TRUE(run.runUntil([this] { return !hand->pickItem; }, 30));
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(hand->objChild.get(), &item->object());
    // In its cell the item had a scale of 0.8; once held it has full scale and a fixed offset in
    // the palm.
    EXPECT_EQ(item->object().localPosition(), (Vec3{-50, 0, 0}));
    EXPECT_EQ(item->object().localScale(), Vec3::one());
    EXPECT_EQ(spine->currentAnimation(), "Hold");
    EXPECT_TRUE(spine->isPlaying()) << "held in a loop";
    EXPECT_FALSE(hand->isBlock);
    EXPECT_EQ(storedIsAction(), 1);
    EXPECT_TRUE(dragShotLive());
    EXPECT_FALSE(touchHint->activeSelf());
    EXPECT_FALSE(holdHint->activeSelf());
    EXPECT_TRUE(dragHint->activeSelf());
    run.runFrames(60);
    EXPECT_EQ(handAt(), world({400, 700})) << "the rest flight was cancelled";

    // The hints switch on the first pick only.
    hand->CleanUpCurrentDraggingItem();
    // Switched back on by hand: a second pick that still touched the hints would turn it off, as
    // the first one did.
    touchHint->setActive(true);
    release();
    run.runSeconds(1);
    pickAt({500, 800});
    EXPECT_EQ(picked, 2);
    EXPECT_TRUE(touchHint->activeSelf());
}

TEST_F(HandTest, APickIsRefusedWhileTheHandIsBusy) {
    struct Case {
        const char* name;
        std::function<void()> busy;
    };
    // The second case relies on the cleanup that ends the first: a block flag left on would refuse
    // its opening pick too, and the final count would be 0.
    const Case cases[] = {
        {"blocked by a scripted motion", [this] { hand->isBlock = true; }},
        {"a pick already running", [this] { askForPick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press({400, 700});
        c.busy();
        const bool blocked = hand->isBlock;
        const std::size_t pulses = haptics.records().size();
        // Empty in the first case, where no pick runs, and the running pick in the second; the
        // refused call must neither fill nor replace it.
        const platform::RoutineHandle first = hand->pickItem;
        const Vec3 before = handAt();

        // The finger moves away so that an accepted pick would show as a jump to the new point.
        engine.input().moveTo({600, 900});
        run.runFrames(1);
        int refused = 0;
        hand->Action_PickItemCloth(*item, [&refused] { ++refused; });
        EXPECT_EQ(hand->pickItem, first);
        EXPECT_EQ(handAt(), before) << "the hand did not fly to the new point";
        EXPECT_EQ(haptics.records().size(), pulses);
        EXPECT_EQ(hand->isBlock, blocked);
        run.runSeconds(1);
        EXPECT_EQ(refused, 0);

        hand->CleanUpCurrentDraggingItem();
        release();
        run.runSeconds(1);
    }
    EXPECT_EQ(picked, 1) << "the pick that was already running went on";
}

TEST_F(HandTest, EachFrameTheHandCoversAtMostHalfWhatIsLeft) {
    // The targets below run from y 60 to 1860. The usual region spans 360 to 1560 and would clamp
    // them; this one spans -1040 to 2960.
    boundary->size = {4000, 4000};
    pickAt({540, 60});
    // The finger jumps by `by`; the first frame's step is the smaller of 1500 units a second (or
    // the distance a second, when farther) and half the distance.
    struct Case {
        float by, firstStep;
    };
    float y = 60;
    // At 60 frames a second, 1800 away gives 1800 / 60 = 30 and 1000 away gives 1500 / 60 = 25.
    // For 40 and 10 the half, 20 and 5, is smaller than 25 and wins.
    for (Case c : {Case{1800, 30}, Case{-1000, 25}, Case{40, 20}, Case{10, 5}}) {
        SCOPED_TRACE(testing::Message() << "finger moves by " << c.by);
        const float from = handAt().y;
        y += c.by;
        dragTo({540, y});
        EXPECT_NEAR(std::fabs(handAt().y - from), c.firstStep, 0.01f);
        // The exact comparison is deliberate: halving alone would only creep closer, so the hand
        // has to close the last bit itself within 120 frames.
        for (int frame = 0; frame < 120 && handAt().y != y; ++frame) {
            const float left = std::fabs(y - handAt().y);
            run.runFrames(1);
            EXPECT_LE(std::fabs(y - handAt().y), left) << "heads for the target";
            EXPECT_LE(left - std::fabs(y - handAt().y), left / 2 + 0.001f);
        }
        EXPECT_EQ(handAt(), world({540, y})) << "lands on the target";
    }
}

TEST_F(HandTest, TheBoundaryHoldsTheHandAndThenItFollowsTheFingerItself) {
    pickAt({540, 960});
    dragTo({700, 960}, 20);
    // Let go and touch again elsewhere: the hand now keeps its offset from the finger.
    release();
    // The hand is at (700, 960) and the finger at (300, 600), an offset of (400, 360). That takes
    // the finger's next point, (400, 600), to (800, 960).
    press({300, 600});
    dragTo({400, 600}, 30);
    expectXY(handAt(), {800, 960}, "moved with the finger, 400 to its right");

    // The offset pushes the target past the right edge: it stops there, and from then on the
    // target is the finger's own point.
    dragTo({700, 600}, 40);
    // With the offset the target would be x 1100, beyond the edge at 940; reaching that edge is
    // what drops the offset.
    expectXY(handAt(), {700, 600}, "on the finger");

    dragTo({1060, 900}, 40);
    expectXY(handAt(), {940, 900}, "held on the edge while the finger is outside");
    dragTo({600, 800}, 40);
    expectXY(handAt(), {600, 800}, "back with the finger inside");
    EXPECT_TRUE(hand->isDraging());
}

TEST_F(HandTest, LettingGoReturnsTheItemSoonNearThePickPointAndAfterThreeSecondsElsewhere) {
    struct Case {
        float moved;  // how far the hand was from the pick point at the release
        double minSeconds, maxSeconds;
    };
    // 149 and 151 place the limit between them: nearer than that the return starts after about a
    // tenth of a second, farther away after three seconds.
    for (Case c :
         {Case{0, 0.08, 0.15}, Case{149, 0.08, 0.15}, Case{151, 2.95, 3.05}, Case{500, 2.95, 3.05}}) {
        SCOPED_TRACE(testing::Message() << "released " << c.moved << " from the pick point");
        pickAt({400, 800});
        dragTo({400 + c.moved, 800}, 30);
        release();
        // The block flag going up marks the start of the return. release() has already run one
        // frame that is not counted here, and the bounds leave room for it.
        const int frames = framesUntil([this] { return hand->isBlock; }, 300);
        EXPECT_GE(frames / 60.0, c.minSeconds);
        EXPECT_LE(frames / 60.0, c.maxSeconds);
        // Lets the return finish, because a hand that is still blocked would refuse the next pick.
        run.runSeconds(1.5);
        EXPECT_FALSE(hand->isDraging());
    }
    EXPECT_EQ(item->returns, 4);

    // Touching again before the three seconds are up stops the countdown.
    pickAt({400, 800});
    dragTo({900, 800}, 30);
    release();
    run.runSeconds(1);
    press({600, 600});
    // With the second before the touch this makes five, so a countdown that had kept running would
    // have fired by now.
    run.runSeconds(4);
    EXPECT_FALSE(hand->isBlock);
    EXPECT_TRUE(hand->isDraging());
    EXPECT_EQ(item->returns, 4);
}

TEST_F(HandTest, ACancelBringsTheItemBackToWhereThePickBegan) {
    pickAt({400, 800});
    // About 640 from the pick point (500 across, 400 up), so the long countdown applies.
    dragTo({900, 1200}, 60);
    release();
    ASSERT_TRUE(run.runUntil([this] { return hand->isBlock; }, 200));
    EXPECT_EQ(spine->currentAnimation(), "Hold");

    // The cancel goes back to the pick point in about 0.2 seconds, plays Drop and sends the item
    // home, then flies to rest. The checks come at 0.21, 0.55 and 1.31 seconds, each just after a
    // stage.
    run.runSeconds(0.21);
    EXPECT_EQ(handAt(), world({400, 800})) << "back at the pick point";
    EXPECT_EQ(spine->currentAnimation(), "Drop");
    EXPECT_EQ(item->returns, 0);

    run.runSeconds(0.34);
    EXPECT_EQ(item->returns, 1);
    EXPECT_EQ(item->object().parent(), item->home.get());
    EXPECT_TRUE(hand->isBlock) << "still leaving";
    EXPECT_TRUE(dragShotLive());

    run.runSeconds(0.76);
    expectXY(handAt(), HandCtrl::kRestPoint.xy(), "at rest");
    EXPECT_FALSE(hand->isBlock);
    EXPECT_FALSE(hand->isDraging());
    EXPECT_FALSE(dragShotLive());
    EXPECT_EQ(storedIsAction(), 0);
    run.runSeconds(4);
    EXPECT_EQ(item->returns, 1) << "sent back once";
}

TEST_F(HandTest, ADropAfterAnEquipLeavesAndShowsTheSwipeHintOnce) {
    for (int drop = 0; drop < 2; ++drop) {
        SCOPED_TRACE(drop == 0 ? "first drop" : "second drop");
        pickAt({400, 800});
        dragTo({600, 1200}, 30);
        item->ActionEndDrag();  // the slot has put the item on and sent it home
        // Hosted by the slot, not the hand. The routine's first stretch runs inside this call, so
        // the block and the Drop animation show before a frame has passed.
        const platform::RoutineHandle dropping = slot->startRoutine(hand->Action_DropItem(nullptr));
        EXPECT_TRUE(hand->isBlock);
        EXPECT_EQ(spine->currentAnimation(), "Drop");
        // Unlike a cancel, a drop does not visit the pick point: the hand leaves from where it is
        // and is at rest 1.1 seconds after the start.
        run.runSeconds(0.34);
        EXPECT_NE(handAt(), world({600, 1200})) << "on its way to rest";
        EXPECT_TRUE(hand->isBlock);
        run.runSeconds(0.76);
        EXPECT_FALSE(dropping.running());
        expectXY(handAt(), HandCtrl::kRestPoint.xy(), "at rest");
        EXPECT_FALSE(hand->isBlock);
        EXPECT_FALSE(hand->isDraging());
        EXPECT_FALSE(dragShotLive());
        EXPECT_EQ(storedIsAction(), 0);
        EXPECT_TRUE(hand->isRunFirstTime);
        EXPECT_EQ(item->returns, drop + 1) << "the drop itself sends nothing back";
        release();
    }
}

TEST_F(HandTest, ClearAllStopsOnlyTheHandsOwnRoutines) {
    pickAt({400, 800});
    dragTo({700, 1000}, 30);
    // Both routines move the same hand but have different hosts. ClearAll stops those hosted by
    // the hand, so the drop survives and still has to bring it to rest.
    const platform::RoutineHandle cancel = hand->startRoutine(hand->Action_Cancer());
    const platform::RoutineHandle dropping = slot->startRoutine(hand->Action_DropItem(nullptr));
    run.runFrames(2);

    hand->ClearAll();
    EXPECT_FALSE(cancel.running());
    EXPECT_TRUE(dropping.running());
    EXPECT_FALSE(hand->isBlock);
    EXPECT_FALSE(hand->isDraging());
    EXPECT_FALSE(hand->objTarget);

    run.runSeconds(1.2);
    EXPECT_FALSE(dropping.running());
    expectXY(handAt(), HandCtrl::kRestPoint.xy(), "at rest");
    EXPECT_TRUE(hand->isRunFirstTime) << "the slot's drop ran to its end";
    EXPECT_EQ(item->returns, 0) << "the stopped cancel never sent the item back";
}

TEST_F(HandTest, LeavingTheStepMidPickSendsTheItemBackAndEndsThePick) {
    press({400, 800});
    askForPick();
    run.runSeconds(0.4);  // in the palm, not yet held
    ASSERT_EQ(item->object().parent(), palm);

    // No cancel is running, so the cleanup has to send the item home itself, and it must end the
    // pick or the callback would later make the item the carry.
    hand->CleanUpCurrentDraggingItem();
    EXPECT_EQ(item->returns, 1);
    EXPECT_EQ(item->object().parent(), item->home.get());
    EXPECT_FALSE(hand->pickItem);
    EXPECT_FALSE(hand->isBlock);
    EXPECT_FALSE(hand->isDraging());
    EXPECT_EQ(storedIsAction(), 0);
    run.runSeconds(1);
    EXPECT_EQ(picked, 0);
    expectXY(handAt(), HandCtrl::kRestPoint.xy(), "at rest");
}

}  // namespace
