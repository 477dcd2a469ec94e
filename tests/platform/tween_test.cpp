/*
 * Drives the tween engine frame by frame: a test creates objects and tweens through
 * engine.tweens(), advances time with run.runFrames, then reads back the object, the widget or
 * what the callbacks recorded. A tween made between frames spends its first frame waiting, so the
 * counts often carry one extra: 1 + 30 frames is half a second of movement. Values caught midway
 * are mostly compared with a tolerance, while values after the end are mostly compared exactly,
 * since a finished tween must land on its target and not merely near it. The later tests cover
 * lifetime: killing, destroyed targets, reused slots, and callbacks that change the set of tweens
 * while it is being updated.
 */
#include "platform/scene/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/rich_text.h"
#include "platform/scene/widgets.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

using TweenTest = EngineTest;
// The length of one frame in seconds. The frame counts below convert by it: 15 frames are 0.25 s,
// 60 are 1 s.
constexpr float kFrame = 1.f / 60;

TEST_F(TweenTest, MoveWaitsOneFrameFollowsItsEaseAndLandsExactly) {
    Object& o = engine.createObject("Card");
    engine.tweens().localMoveX(o, 100, 1.f).setEase(Ease::Linear);
    // This frame is used up by the wait, so the 30 after it are 0.5 s of a 1 s linear move, which
    // gives 50 of 100.
    run.runFrames(1);
    EXPECT_EQ(o.localPosition().x, 0) << "a tween created before a frame first moves the frame after";
    run.runFrames(30);
    EXPECT_NEAR(o.localPosition().x, 50, 0.01);

    Object& eased = engine.createObject("Eased");
    bool done = false;
    engine.tweens().localMoveY(eased, 100, 1.f).onComplete([&] { done = true; });  // default ease
    // One waiting frame plus 30 reaches the middle of the ease. The 40 after it run past the end,
    // so the value must have been clamped to exactly 100.
    run.runFrames(31);
    EXPECT_NEAR(eased.localPosition().y, 100 * evaluate(Ease::OutQuad, 0.5f), 0.01);
    EXPECT_EQ(eased.localPosition().x, 0) << "a single-axis tween leaves the other axes alone";
    run.runFrames(40);
    EXPECT_EQ(eased.localPosition().y, 100);
    EXPECT_TRUE(done);
    // Both moves have ended by now, and finished tweens must leave the count without anyone
    // killing them.
    EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenTest, GameTimeFollowsTheSpeedFactorRealTimeDoesNot) {
    Object& game = engine.createObject("Game");
    Object& real = engine.createObject("Real");
    engine.tweens().localMoveX(game, 1, 1.f).setEase(Ease::Linear);
    engine.tweens().localMoveX(real, 1, 1.f).setEase(Ease::Linear).setRealTime();
    int calls = 0;
    engine.tweens().delayedCall(0.5f, [&] { ++calls; });  // real time by default
    // Set after the tweens are made and before the first frame, so the factor has to be read while
    // running. Over 30 frames 0.5 s of real time pass but only 0.5 * 0.25 = 0.125 s of game time,
    // and with a distance of 1 over 1 s the positions equal those times.
    engine.time().timeScale = 0.25f;
    run.runFrames(1);
    run.runFrames(30);
    EXPECT_NEAR(game.localPosition().x, 0.125, 1e-3);
    EXPECT_NEAR(real.localPosition().x, 0.5, 1e-3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayStartCallbackAndStartValueReadAtStart) {
    Object& o = engine.createObject("Hand");
    std::vector<std::string> log;
    engine.tweens().localMoveX(o, 10, 0.5f).setDelay(0.5f).onStart([&] { log.push_back("start"); });
    // 20 frames are about a third of a second, still inside the 0.5 s delay, so the position set
    // next is in place before the start value is read.
    run.runFrames(20);
    o.setLocalPosition({5, 0, 0});  // moved by game code during the delay
    // 40 frames in all, less the waiting one, are 0.65 s: the delay is over and the move is 0.15 s
    // in, so the start callback has run exactly once and x lies between 5 and 10.
    run.runFrames(20);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_GT(o.localPosition().x, 5) << "starts from where the object was when the delay ended";
    run.runFrames(40);
    EXPECT_EQ(o.localPosition().x, 10);
}

TEST_F(TweenTest, PunchSwingsAndSettlesBackOnTheStart) {
    Object& button = engine.createObject("Button");
    button.setLocalScale({1, 1, 1});
    engine.tweens().punchScale(button, {0.2f, 0.2f, 0}, 0.5f, 6, 0.5f);
    float peak = 1;
    // The scale is sampled after every frame because the highest point lies somewhere inside the
    // swing. 32 frames outlast the 0.5 s punch, so the loop also carries it to its end, where the
    // scale must equal the start with no remainder.
    for (int i = 0; i < 32; ++i) {
        run.runFrames(1);
        peak = std::max(peak, button.localScale().x);
    }
    EXPECT_NEAR(peak, 1.2, 0.02);
    EXPECT_EQ(button.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenTest, TypewriterKeepsTagsWholeAndScrambleRollsDigits) {
    Object& label = engine.createObject("Label");
    Text& text = label.addComponent<Text>();
    const std::string full = "Buy <color=#ff0000>100</color> coins";
    engine.tweens().typeText(text, full, 1.f);
    run.runFrames(1);
    for (int i = 0; i < 62; ++i) {
        run.runFrames(1);
        // Compares the shown text with the same number of leading characters of the full one, so a
        // skipped or altered character fails on the frame where it appears.
        ASSERT_EQ(full.compare(0, text.text.size(), text.text), 0) << "always a prefix: " << text.text;
        // Looking at the last bracket of each kind is enough: if a tag were cut, its '<' would
        // have no '>' after it. Before the tag is reached there is no '<' at all, which also
        // passes.
        const auto open = text.text.rfind('<'), close = text.text.rfind('>');
        ASSERT_TRUE(open == std::string::npos || (close != std::string::npos && close > open))
            << "no half tag: " << text.text;
    }
    EXPECT_EQ(text.text, full);

    Text& price = engine.createObject("Price").addComponent<Text>();
    engine.tweens().typeText(price, "250", 1.f, true);
    // With scrambling on, the text has its full length from the start: three digits on the first
    // moving frame, whichever they are. Only the end fixes them to 250.
    run.runFrames(2);
    EXPECT_EQ(price.text.size(), 3u);
    EXPECT_TRUE(std::all_of(price.text.begin(), price.text.end(), ::isdigit)) << price.text;
    run.runFrames(60);
    EXPECT_EQ(price.text, "250");
}

TEST_F(TweenTest, FadeAndSliderValue) {
    Object& o = engine.createObject("Panel");
    Image& image = o.addComponent<Image>();
    Slider& slider = o.addComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.add([&](float v) { heard.push_back(v); });
    engine.tweens().fade(image, 0, 0.25f);
    engine.tweens().sliderValue(slider, 1, 0.25f);
    // 20 frames cover the waiting frame and the 15 of a 0.25 s tween. The slider moves on each of
    // those, so well over five changes are heard, not just the final one.
    run.runFrames(20);
    EXPECT_EQ(image.alpha(), 0);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_GT(heard.size(), 5u) << "the slider's listeners hear every step";
}

TEST_F(TweenTest, EndlessSequenceRestartsFromItsStartValuesAndRunsItsCallbacksEachPass) {
    Object& arrow = engine.createObject("Arrow");
    int passes = 0;
    auto seq = engine.tweens().sequence();
    // One pass lasts 1 s: up to 20 in the first half, back to 0 in the second, then the callback.
    // The second move can only go down from 20 if its start is read when its turn comes, not when
    // it is created.
    seq.append(engine.tweens().localMoveY(arrow, 20, 0.5f).setEase(Ease::Linear))
        .append(engine.tweens().localMoveY(arrow, 0, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { ++passes; })
        .setLoops(-1);
    run.runFrames(1);
    run.runFrames(30);
    EXPECT_NEAR(arrow.localPosition().y, 20, 1e-3);
    run.runFrames(15);
    EXPECT_NEAR(arrow.localPosition().y, 10, 1e-3);
    // 75 moving frames are 1.25 s: one pass is complete, and the next is halfway up again at 10.
    run.runFrames(15 + 15);  // through the end and a quarter into the next pass
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(arrow.localPosition().y, 10, 1e-3);
    // Three more passes bring the time to 4.25 s, hence four callbacks.
    run.runFrames(60 * 3);
    EXPECT_EQ(passes, 4);
    EXPECT_TRUE(seq.active()) << "an endless sequence never completes";
}

TEST_F(TweenTest, JoinIntervalAndInsertPlaceItemsOnTheTimeline) {
    Object& a = engine.createObject("A");
    Object& b = engine.createObject("B");
    std::vector<std::string> log;
    auto seq = engine.tweens().sequence();
    // The timeline that results: both x moves from 0 to 0.5 s, the inserted y move from 0.25 to
    // 0.5 s, the interval from 0.5 to 1 s, and the callback at 1 s. An insert that ends earlier
    // adds nothing to the duration.
    seq.append(engine.tweens().localMoveX(a, 1, 0.5f))
        .join(engine.tweens().localMoveX(b, 1, 0.5f))
        .appendInterval(0.5f)
        .appendCallback([&] { log.push_back("after interval"); })
        .insert(0.25f, engine.tweens().localMoveY(b, 1, 0.25f).onStart([&] { log.push_back("inserted"); }))
        .onComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.f);
    run.runFrames(1 + 31);
    EXPECT_EQ(a.localPosition().x, 1);
    EXPECT_EQ(b.localPosition().x, 1) << "joined: plays alongside the appended one";
    EXPECT_EQ(b.localPosition().y, 1);
    EXPECT_EQ(log, std::vector<std::string>{"inserted"});
    // 62 moving frames pass the 1 s mark, where the callback at the very end must still run before
    // the sequence reports completion.
    run.runFrames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "after interval", "done"}));
    EXPECT_FALSE(seq.active());
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    Object& o = engine.createObject("Item");
    Image& image = o.addComponent<Image>();
    int completed = 0;
    engine.tweens().localMoveX(o, 100, 1.f).onComplete([&] { ++completed; });
    engine.tweens().fade(image, 0, 1.f).onComplete([&] { ++completed; });
    Object& other = engine.createObject("Other");
    auto untouched = engine.tweens().localMoveX(other, 100, 1.f);
    run.runFrames(10);
    const float x = o.localPosition().x;
    // The fade targets the Image, not the Object, yet it counts: killing by object reaches its
    // components too.
    EXPECT_EQ(engine.tweens().kill(o), 2) << "the object's own tweens and its components'";
    run.runFrames(10);
    EXPECT_EQ(o.localPosition().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(untouched.active());

    engine.tweens().localMoveX(o, 50, 1.f).onComplete([&] { ++completed; });
    // No frame has run since this tween was made. Completing it must still put x at 50 and call
    // onComplete once.
    EXPECT_EQ(engine.tweens().kill(o, true), 1);
    EXPECT_EQ(o.localPosition().x, 50);
    EXPECT_EQ(completed, 1);

    EXPECT_EQ(engine.tweens().killAll(), 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsSilentlyInsideAndOutsideSequences) {
    Object& o = engine.createObject("Doomed");
    Object& keeper = engine.createObject("Keeper");
    int calls = 0;
    engine.tweens().localMoveX(o, 1, 1.f).onComplete([&] { ++calls; });
    auto seq = engine.tweens().sequence();
    // The doomed object has one tween on its own and one as a sequence child, since the two end by
    // different paths. Neither may call onComplete.
    seq.append(engine.tweens().localMoveX(o, 1, 0.2f).onComplete([&] { ++calls; }))
        .append(engine.tweens().localMoveX(keeper, 1, 0.2f));
    run.runFrames(2);
    engine.destroy(o);
    run.runFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(keeper.localPosition().x, 1) << "the sequence goes on past the dead tween";
    EXPECT_EQ(engine.tweens().activeCount(), 0);
}

TEST_F(TweenTest, AnEndlessSequenceLeavesATweenInTheSlotOfItsDeadChildAlone) {
    Object& hint = engine.createObject("Hint");
    Object& keeper = engine.createObject("Keeper");
    auto seq = engine.tweens().sequence();
    seq.append(engine.tweens().localMoveX(hint, 10, 0.5f))
        .append(engine.tweens().localMoveX(keeper, 10, 0.5f))
        .setLoops(-1);
    run.runFrames(2);
    engine.destroy(hint);
    run.runFrames(2);  // the child ends, and its slot is free again
    Object& picture = engine.createObject("Picture");
    // This tween is expected to take the slot the dead child left. A sequence that still addressed
    // its child by slot alone would rewind this move at each loop, or end it when killed.
    engine.tweens().localMoveY(picture, 100, 3.f).setEase(Ease::Linear);
    run.runFrames(60 * 2 + 1);  // the sequence loops twice meanwhile
    EXPECT_NEAR(picture.localPosition().y, 100 * 2.0f / 3, 1.5f) << "the picture's move is not rewound";
    run.runFrames(60 * 2);
    EXPECT_FLOAT_EQ(picture.localPosition().y, 100);
    seq.kill();
    EXPECT_FLOAT_EQ(picture.localPosition().y, 100);
}

TEST_F(TweenTest, YoyoAndIncrementalLoops) {
    Object& yoyo = engine.createObject("Yoyo");
    Object& inc = engine.createObject("Inc");
    engine.tweens().localMoveX(yoyo, 10, 0.5f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
    engine.tweens().localMoveX(inc, 10, 0.5f).setEase(Ease::Linear).setLoops(3, LoopType::Incremental);
    // 45 frames are 0.75 s, halfway through the second loop: the yoyo is on its way back at 5,
    // while the incremental one has added half of its second 10 and stands at 15.
    run.runFrames(1 + 45);
    EXPECT_NEAR(yoyo.localPosition().x, 5, 1e-3);
    EXPECT_NEAR(inc.localPosition().x, 15, 1e-3);
    // Past the end, an even number of yoyo loops finishes on the start value, and three increments
    // of 10 finish on 30.
    run.runFrames(60);
    EXPECT_EQ(yoyo.localPosition().x, 0);
    EXPECT_EQ(inc.localPosition().x, 30);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidUpdate) {
    Object& o = engine.createObject("Chain");
    int hops = 0;
    std::function<void()> hop = [&] {
        // Each completion starts the next move from inside the update. The fifth hop starts
        // nothing, so the last target is 4. The function refers to itself by reference and so must
        // outlive the frames run below.
        if (++hops < 5) engine.tweens().localMoveX(o, float(hops), kFrame).onComplete(hop);
    };
    engine.tweens().localMoveX(o, 0, kFrame).onComplete(hop);
    TweenRef victim = engine.tweens().localMoveY(o, 1, 1.f);
    engine.tweens().delayedCall(0.05f, [&] { victim.kill(); });
    run.runFrames(20);
    EXPECT_EQ(hops, 5);
    EXPECT_EQ(o.localPosition().x, 4);
    EXPECT_FALSE(victim.active());
    EXPECT_LT(o.localPosition().y, 1);
}

TEST_F(TweenTest, ARunningTweenTakesCallbacksAddedLateAndMayEndItselfFromItsValue) {
    Object& o = engine.createObject("Owner");
    std::vector<float> seen;
    // Declared ahead of the assignment so that the callback can capture it. The handle is filled
    // in before the first frame calls the callback.
    TweenRef self;
    self = engine.tweens().value(o.refId(), 0, 1, 1.f, [&](float v) {
        seen.push_back(v);
        if (v > 0.5f) self.kill();
    }).setEase(Ease::Linear);
    TweenRef watched = engine.tweens().localMoveX(o, 10, 1.f).setLoops(-1, LoopType::Yoyo);
    run.runFrames(10);
    int updates = 0;
    watched.onUpdate([&] { ++updates; });
    run.runFrames(30);
    EXPECT_FALSE(self.active());
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 0.5f);
    // A linear value grows by one frame's length per frame, so the first one above 0.5 is at most
    // about 0.517, and it must also be the last.
    EXPECT_LT(seen.back(), 0.5f + 2 * kFrame) << "no value after the tween ended itself";
    // The callback was added after 10 frames, so it counts only the 30 that follow.
    EXPECT_EQ(updates, 30);
    EXPECT_TRUE(watched.active());
}

}  // namespace
