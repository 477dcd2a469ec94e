/*
 * Exercises a skeleton view from animation clock to drawn image and touch. An update advances the
 * track, fires completion callbacks and poses bones and slots, from which the drawn attachments
 * and the hit areas follow. The tests step a view either directly with update(seconds), for exact
 * times, or through engine frames, where the engine's time scale counts too. They also cover
 * resetting, cloning, chaining animations from callbacks and names that do not exist.
 */
#include "platform/scene/skeleton_view.h"

#include <gtest/gtest.h>

#include "platform/scene/events.h"
#include "platform/util/log.h"
#include "support/engine_fixture.h"
#include "support/sample_skeleton.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

// Supplies views on the sample skeleton and short ways to read their pose. The views made within
// one test share the one asset, while each keeps a pose and a track of its own.
class SkeletonViewTest : public EngineTest {
protected:
    std::shared_ptr<SkeletonAsset> girl = testing_support::sampleSkeleton();

    // An empty skin name means the default skin. The object is created in the fixture's engine,
    // and the returned reference points to the component on it.
    SkeletonView& makeView(const std::string& name = "Girl", std::string skin = {}) {
        Object& o = engine.createObject(name);
        o.setActive(false);  // wired before OnCreate, as content is
        auto& view = o.addComponent<SkeletonView>();
        view.asset = girl;
        view.skinName = std::move(skin);
        o.setActive(true);
        return view;
    }
    // The pose keeps its bones in the asset's order, so the index found by name in the asset
    // selects the posed bone. The name has to exist, as the result is used as a subscript without
    // a check.
    static const SkeletonPose::BonePose& bone(const SkeletonView& v, std::string_view name) {
        return v.pose().bones()[std::size_t(v.pose().asset()->findBone(name))];
    }
    static const SkeletonPose::SlotPose& slot(const SkeletonView& v, std::string_view name) {
        return v.pose().slots()[std::size_t(v.pose().asset()->findSlot(name))];
    }
    // Gives an empty string for a slot that shows nothing, so a hidden attachment can be compared
    // like an image name.
    static std::string shown(const SkeletonView& v, std::string_view slotName) {
        auto* a = slot(v, slotName).attachment;
        return a ? a->image : "";
    }
};

TEST_F(SkeletonViewTest, KeysInterpolateStepAndSwitchAttachments) {
    SkeletonView& view = makeView();
    view.object().setLocalPosition({100, 0, 0});
    struct Sample {
        float time;
        Vec2 armOffset;  // from the setup position (50, 0)
        float armRotation, armScaleX, bodyRotation, sleeveAlpha;
        const char* eyes;
    };
    // "Pick" runs for 1 s. The arm's keys blend linearly: at 0.4 s its rotation from 90 to 0
    // stands at 90 - 36 = 54, its scale from 1 to 2 at 1.4, and its offset towards (10, 20) at (4,
    // 8). The body's rotation is stepped, so it stays 0 until the key at 1 s makes it 40.
    const Sample samples[] = {
        {0.0f, {0, 0}, 90, 1, 0, 1, "Girl/eyes_open"},
        {0.4f, {4, 8}, 54, 1.4f, 0, 0.6f, "Girl/eyes_open"},
        {0.5f, {5, 10}, 45, 1.5f, 0, 0.5f, "Girl/eyes_closed"},
        {0.8f, {8, 16}, 18, 1.8f, 0, 0.2f, ""},  // a null key hides
        {1.0f, {10, 20}, 0, 2, 40, 0, ""},       // the stepped key holds up to the next one
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        // Setting the animation again puts its clock back to zero, so each sample's time counts
        // from the start and not from the sample before.
        view.setAnimation(0, "Pick", false);
        view.update(s.time);
        EXPECT_NEAR(bone(view, "arm").x, 50 + s.armOffset.x, 1e-4);
        EXPECT_NEAR(bone(view, "arm").y, s.armOffset.y, 1e-4);
        EXPECT_NEAR(bone(view, "arm").rotation, s.armRotation, 1e-4);
        EXPECT_NEAR(bone(view, "arm").scaleX, s.armScaleX, 1e-4);
        EXPECT_NEAR(bone(view, "body").rotation, s.bodyRotation, 1e-4);
        EXPECT_NEAR(slot(view, "sleeve").color.a, s.sleeveAlpha, 1e-4)
            << "keyed alpha replaces the setup alpha";
        EXPECT_EQ(shown(view, "eyes"), s.eyes);
    }

    // The drawn sleeve at 0.5 s: the arm's world transform composed down from the view's object.
    view.setAnimation(0, "Pick", false);
    // With one update straight to 0.5 s, the three slots are collected in drawing order, which the
    // indexes below rely on.
    view.update(0.5f);
    std::vector<DrawnAttachment> drawn;
    view.collectAttachments(drawn);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].slot, "body");
    const DrawnAttachment& sleeve = drawn[1];
    EXPECT_EQ(sleeve.image, "Girl/sleeve");
    EXPECT_EQ(sleeve.size, Vec2(20, 40));
    // Arm at (100 + 55, 100 + 10), turned 45 degrees, scaled (1.5, 2); the sleeve sits 10 along it.
    const float d = 15 * std::sqrt(0.5f);
    // The sleeve's 10 along the arm become 15 under the x scale of 1.5. At 45 degrees that is d,
    // about 10.6, on both axes, which puts the sleeve's centre near (165.6, 120.6).
    EXPECT_NEAR(sleeve.transform.t.x, 155 + d, 1e-3);
    EXPECT_NEAR(sleeve.transform.t.y, 110 + d, 1e-3);
    // Half the sleeve's height of 40 is 20, doubled to 40 by the arm's y scale. Turned by 45
    // degrees, that axis points up and to the left, so x drops by about 28.3.
    Vec3 tip = sleeve.transform.point({0, 20, 0});  // top edge middle: along the arm's y, scaled by 2
    EXPECT_NEAR(tip.x, 155 + d - 40 * std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(sleeve.color.a, 0.5f, 1e-4);
    EXPECT_EQ(sleeve.color.g, 0) << "the slot colour tints it";
    EXPECT_EQ(drawn[2].image, "Girl/eyes_closed");
}

TEST_F(SkeletonViewTest, InitializeWithOverwriteResetsAPosedAnimatingView) {
    SkeletonView& view = makeView();
    int completions = 0;
    view.setAnimation(0, "Pick", false).onComplete([&] { ++completions; });
    // At 0.8 s the eyes are hidden by a null key and the arm is moved and turned, so the reset has
    // to undo both attachments and bones.
    view.update(0.8f);
    ASSERT_EQ(shown(view, "eyes"), "");

    view.skinName = "Dress2";
    view.initialize(true);
    EXPECT_EQ(view.currentAnimation(), "");
    EXPECT_FALSE(view.isPlaying());
    // The arm stood at x 58 and 18 degrees before the reset; 50 and 90 are its setup values.
    EXPECT_EQ(bone(view, "arm").x, 50);
    EXPECT_EQ(bone(view, "arm").rotation, 90);
    EXPECT_EQ(shown(view, "eyes"), "Girl/eyes_open") << "setup attachment back";
    EXPECT_EQ(shown(view, "sleeve"), "Girl/sleeve_dress2") << "the new skin";
    EXPECT_EQ(shown(view, "body"), "Girl/body") << "what the skin lacks comes from default";
    // Added to the 0.8 s already played, this second would pass the end of "Pick" had the
    // animation survived.
    view.update(1);
    EXPECT_EQ(completions, 0) << "a dropped animation never completes";

    // Without overwrite the playing animation carries on over the rebuilt pose.
    view.setAnimation(0, "Pick", false);
    view.update(0.5f);
    view.skinName = "";
    view.initialize(false);
    EXPECT_EQ(view.currentAnimation(), "Pick");
    EXPECT_EQ(shown(view, "eyes"), "Girl/eyes_closed");
    EXPECT_EQ(shown(view, "sleeve"), "Girl/sleeve");

    // No starting animation was set until now, which is why the first overwrite ended with nothing
    // playing. With a name here, overwriting starts it.
    view.startingAnimation = "Mid_page";
    view.initialize(true);
    EXPECT_EQ(view.currentAnimation(), "Mid_page");
    EXPECT_TRUE(view.isPlaying());

    LogCapture log;
    view.skinName = "Dress9";
    view.initialize(true);
    EXPECT_TRUE(log.contains("no skin 'Dress9'", LogLevel::Warning));
    EXPECT_EQ(shown(view, "sleeve"), "Girl/sleeve") << "the default skin";
}

TEST_F(SkeletonViewTest, CompletesOnceWithoutLoopAndAtEveryLoopEnd) {
    SkeletonView& once = makeView("Once");
    SkeletonView& looped = makeView("Looped");
    int onceDone = 0, loops = 0;
    once.setAnimation(0, "Begin", false).onComplete([&] { ++onceDone; });
    looped.setAnimation(0, "Begin", true).onComplete([&] { ++loops; });
    // The looped view passes its end at 0.5 s and 1.0 s, which leaves 0.25 s on its clock.
    run.runFrames(75);  // 1.25 s of a 0.5 s animation
    EXPECT_EQ(onceDone, 1);
    EXPECT_EQ(loops, 2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.currentAnimation(), "Begin") << "a finished animation holds its last pose";
    EXPECT_EQ(bone(once, "body").x, 30);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.trackTime(), 0.25, 1e-3);

    looped.update(1.0f);  // a long frame crosses two loop ends
    // From 0.25 s the clock runs to 1.25 s, again past 0.5 and 1.0, so a single update has to call
    // back twice: 2 + 2 = 4.
    EXPECT_EQ(loops, 4);
    run.runFrames(60);
    EXPECT_EQ(onceDone, 1);
}

TEST_F(SkeletonViewTest, CallbacksChainAnimationsWithoutLosingTime) {
    SkeletonView& view = makeView();
    std::vector<std::string> said;
    // The next animation is set from inside the callback of the one just ending, while the view is
    // still in its update, and the last callback even switches the object off. The view has to
    // cope with its track being replaced at that point.
    auto playBeginThenEnd = [&] {
        view.setAnimation(0, "Begin", false).onComplete([&] {
            said.push_back("Begin done");
            view.setAnimation(0, "End", false).onComplete([&] {
                said.push_back("End done");
                view.object().setActive(false);
            });
        });
    };

    playBeginThenEnd();
    // "Begin" lasts 0.5 s, so 0.1 s is left over and must go to "End" within the same update.
    view.update(0.6f);
    EXPECT_EQ(said, std::vector<std::string>{"Begin done"});
    EXPECT_EQ(view.currentAnimation(), "End");
    EXPECT_NEAR(view.trackTime(), 0.1, 1e-5) << "End starts where Begin's end left the clock";
    EXPECT_NEAR(bone(view, "body").x, 18, 1e-3);
    view.update(0.2f);
    EXPECT_EQ(said, (std::vector<std::string>{"Begin done", "End done"}));
    EXPECT_FALSE(view.object().activeSelf());

    // One long step through both: each callback once, in order.
    said.clear();
    // The callback of "End" switched the object off, so it is switched on again before the second
    // run.
    view.object().setActive(true);
    playBeginThenEnd();
    view.update(2.0f);
    // The 2 s before this exceed both animations together. This further second would show up as a
    // repeated entry if a callback fired again.
    view.update(1.0f);
    EXPECT_EQ(said, (std::vector<std::string>{"Begin done", "End done"}));
    EXPECT_EQ(view.currentAnimation(), "End");
}

TEST_F(SkeletonViewTest, GameSpeedAndViewTimeScaleMultiply) {
    SkeletonView& normal = makeView("Normal");
    SkeletonView& fast = makeView("Fast");
    fast.timeScale = 2;
    normal.setAnimation(0, "Mid_page", true);
    fast.setAnimation(0, "Mid_page", true);
    // Thirty frames are half a second of real time. Halved by the game speed they give 0.25 s, and
    // doubled again by the view's own scale 0.5 s, both short of the 1 s loop end where the clock
    // would wrap.
    engine.time().timeScale = 0.5f;
    run.runFrames(30);
    EXPECT_NEAR(normal.trackTime(), 0.25, 1e-3);
    EXPECT_NEAR(fast.trackTime(), 0.5, 1e-3);
    engine.time().timeScale = 0;
    run.runFrames(10);
    EXPECT_NEAR(normal.trackTime(), 0.25, 1e-3);
}

TEST_F(SkeletonViewTest, UnknownNamesWarnAndKeepTheCurrentAnimation) {
    SkeletonView& view = makeView();
    TrackEntry entry = view.setAnimation(0, "Pick", true);
    LogCapture log;
    EXPECT_FALSE(view.setAnimation(0, "Jump", false));
    // "Begin" exists, so this one is refused for its track number. Both refused calls return an
    // entry that tests false.
    EXPECT_FALSE(view.setAnimation(1, "Begin", false));
    EXPECT_TRUE(log.contains("no animation 'Jump'", LogLevel::Warning));
    EXPECT_TRUE(log.contains("track 1", LogLevel::Warning));
    EXPECT_EQ(view.currentAnimation(), "Pick");
    // An entry is current as long as its own animation is on the track; the refused calls leave it
    // so, clearing the track ends it.
    EXPECT_TRUE(entry.current());
    view.clearTrack(0);
    EXPECT_FALSE(entry.current());
    EXPECT_EQ(view.currentAnimation(), "");
}

TEST_F(SkeletonViewTest, AClonePlaysOnItsOwnAndSharesTheAsset) {
    SkeletonView& original = makeView();
    int originalDone = 0;
    TrackEntry entry = original.setAnimation(0, "Begin", false);
    entry.onComplete([&] { ++originalDone; });
    original.update(0.25f);

    Object& copy = engine.instantiate(original.object());
    auto* clone = copy.getComponent<SkeletonView>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->pose().asset(), original.pose().asset());
    EXPECT_EQ(clone->currentAnimation(), "Begin");
    EXPECT_NEAR(clone->trackTime(), 0.25, 1e-6) << "cloned mid-animation";

    clone->setAnimation(0, "Pick", true);
    // Half a second into "Pick" the clone's eyes close, while the original's stay open: the asset
    // is shared but the pose is not.
    clone->update(0.5f);
    EXPECT_EQ(original.currentAnimation(), "Begin");
    EXPECT_EQ(shown(original, "eyes"), "Girl/eyes_open");
    EXPECT_EQ(shown(*clone, "eyes"), "Girl/eyes_closed");
    EXPECT_TRUE(entry.current()) << "the clone's animation does not replace the original's";

    // With the 0.25 s played before cloning this passes the original's end at 0.5 s, and its
    // callback is still in place.
    original.update(0.5f);
    EXPECT_EQ(originalDone, 1);
    EXPECT_EQ(clone->currentAnimation(), "Pick");
}

TEST_F(SkeletonViewTest, TouchesHitTheDrawnAttachments) {
    SkeletonView& view = makeView();
    view.object().setLocalPosition({500, 500, 0});
    // Setup pose: the body spans x -50..50, y 0..200; the sleeve, turned up with the arm, spans
    // x 30..70 and y 100..120.
    EXPECT_EQ(engine.events().hitTest({500, 600}), &view.object());
    // Relative to the view this is (65, 115): right of the body's edge at 50, but within the
    // sleeve. The next point, (65, 130), is above the sleeve's top at 120.
    EXPECT_EQ(engine.events().hitTest({565, 615}), &view.object()) << "the sleeve beyond the body";
    EXPECT_EQ(engine.events().hitTest({565, 630}), nullptr) << "above the turned sleeve";
    EXPECT_EQ(engine.events().hitTest({500, 720}), nullptr);

    view.setAnimation(0, "Pick", false);
    view.update(1.0f);  // the sleeve fades out
    EXPECT_EQ(engine.events().hitTest({565, 615}), nullptr) << "a faded slot is not drawn";

    view.receivesTouches = false;
    EXPECT_EQ(engine.events().hitTest({500, 600}), nullptr);
}

TEST_F(SkeletonViewTest, AnAttachmentsHitBoxNarrowsWhereItCatchesTouches) {
    SkeletonView& view = makeView();
    view.object().setLocalPosition({500, 500, 0});
    // A layer drawn on a full frame: only the part with a drawing, low on the body, takes touches.
    auto& body = const_cast<SkeletonAsset::Attachment&>(*view.pose().slots()[0].attachment);
    // The box is placed from the image's centre, at y 100 above the view. Moved down by 60 and 40
    // high, it spans y 20..60, and x -20..20. The first touch is at (0, 40) in its middle, the
    // second at (0, 140), which the full image would have caught.
    body.hitY = -60;
    body.hitWidth = 40;
    body.hitHeight = 40;
    EXPECT_EQ(engine.events().hitTest({500, 540}), &view.object());
    EXPECT_EQ(engine.events().hitTest({500, 640}), nullptr) << "inside the image, outside the box";
}

}  // namespace
