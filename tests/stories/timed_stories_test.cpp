// The moments that play by themselves once started (or with one tap): the romantic pose, her
// lean, the kiss and the light. Their timed waits and tweens run on game time; the romantic
// scene's 3 s timer runs on real time.
#include <cmath>

#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "stories/kiss_story.h"
#include "stories/light_on_story.h"
#include "stories/romatic_story.h"
#include "stories/romatic_sub_story.h"
#include "stories/sub_story_fixture.h"

namespace {

using testing_support::SubStoryTest;

// Without a tap the 3 s real-time timer takes the tap's place, and 2 s of game time follow either
// way. Untapped at speed 2 that is 3 + 2/2 = 4 real seconds; tapped at 1 s it is 1 + 2/2 = 2.
TEST_F(SubStoryTest, TheRomanticSceneEndsTwoSecondsAfterATapOrFiveWithout) {
    struct Case {
        double tapAt;  // real seconds after the start; < 0: never tapped
        float gameSpeed;
        double endsAt;  // real seconds after the start
    };
    for (const Case& c : {Case{-1, 1, 5}, Case{1, 1, 3}, Case{0.2, 1, 2.2}, Case{-1, 2, 4}, Case{1, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.tapAt << ", game speed " << c.gameSpeed);
        core::GameManager::Instance->SavedCharacterData.maleData.skinId = "2";
        auto& partner = panel("Partner", {-200, 0}).addComponent<dressing::CharacterController>();
        platform::Object& place = engine().createObject("Heroine place", canvas);
        platform::Object& heroine = engine().createObject("Heroine", &place);
        engine().createObject("Figure", &heroine).addComponent<dressing::CharacterController>();
        ui::UIButton& tapHere = button("Tap here", {0, -500});
        auto& scene = moment<stories::RomaticStory>([&](stories::RomaticStory& r) {
            r.btnClick = &tapHere;
            r.maleChar = &partner;
            r.trParentFamale = &place;
        });
        // This is read before StartStory, so the saved outfit has to be on him as soon as the
        // scene's object becomes active.
        EXPECT_EQ(partner.characterData.skinId, "2") << "he comes dressed as the player chose him";

        engine().time().timeScale = c.gameSpeed;
        const double start = engine().time().realTime;
        scene.StartStory();
        if (c.tapAt >= 0) {
            runSeconds(c.tapAt);
            tap(tapHere.object());
        }
        // The returned time is ignored because it counts from after the tap; the check below
        // measures from the start instead.
        secondsUntilDone(scene);
        EXPECT_NEAR(engine().time().realTime - start, c.endsAt, 0.1);
        EXPECT_NEAR(partner.object().localEulerAngles().z, 20, 0.01) << "they lean together";
        EXPECT_NEAR(heroine.child(0)->localEulerAngles().z, -20, 0.01);
        engine().time().timeScale = 1;
        for (platform::Object* o : {&partner.object(), &place, &tapHere.object(), &scene.object()})
            engine().destroy(*o);
        // In the case tapped at 0.2 s the scene ends at 2.2 s, with 0.8 s of the 3 s timer still
        // to go, so this wait carries the test past the moment it would fire.
        runSeconds(3.5);  // the untapped timer of a tapped case finds nothing left
    }
}

TEST_F(SubStoryTest, SheLeansInHalfASecondAfterTheStartAndTheMomentEndsASecondLater) {
    platform::Object& place = engine().createObject("Heroine place", canvas);
    platform::Object& heroine = engine().createObject("Heroine", &place);
    auto& lean =
        moment<stories::RomaticSubStory>([&](stories::RomaticSubStory& r) { r.trParentfemaleChar = &place; });
    lean.StartStory();
    runSeconds(0.45);
    EXPECT_EQ(heroine.localPosition(), (platform::Vec3{}));
    // 0.45 s have already run, so the whole moment lasts about 1.52 s: the half-second wait and
    // the one-second lean, with 0.02 s over. A moment that never ends would return about 8 and
    // fail here too.
    EXPECT_NEAR(secondsUntilDone(lean), 1.07, 0.05);
    EXPECT_EQ(heroine.localPosition(), (platform::Vec3{100, 300, 0}));
    EXPECT_NEAR(heroine.localEulerAngles().z, 15, 0.01);
}

TEST_F(SubStoryTest, TheKissEndsWithItsAnimationAndIsSkippedWithoutOne) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with the level's story animation" : "without one");
        platform::Object& story = engine().createObject("Story animation", canvas);
        story.setActive(false);
        story.addComponent<platform::SkeletonView>().asset = testing_support::timingSkeleton();
        story.setActive(true);
        // The moment finds the animation through the level port, which is why it needs no wiring
        // of its own. In the second case the view still exists but the level reports none, and
        // that alone must make the kiss skip.
        levelStandIn->skeleton = animated ? story.getComponent<platform::SkeletonView>() : nullptr;
        auto& kiss = moment<stories::KissStory>([](stories::KissStory&) {});
        kiss.StartStory();
        if (animated) {
            EXPECT_EQ(story.getComponent<platform::SkeletonView>()->currentAnimation(), "Kiss");
            EXPECT_NEAR(secondsUntilDone(kiss), 1, 0.05);
        } else {
            // No frame has run since StartStory, so the moment must finish inside that call.
            EXPECT_TRUE(kiss.isStepDone) << "the story goes on";
        }
        engine().destroy(story);
        engine().destroy(kiss.object());
        run().step();
    }
}

TEST_F(SubStoryTest, TheLightFadesInOverASecond) {
    platform::Object& light = panel("Light");
    light.getComponent<platform::Image>()->setAlpha(0);
    auto& on = moment<stories::LightOnStory>([&](stories::LightOnStory& l) { l.lightObj = &light; });
    on.StartStory();
    runSeconds(0.5);
    // The bound is loose: a linear fade would be near 0.5 here, and an eased one may lag behind
    // it.
    EXPECT_GT(light.getComponent<platform::Image>()->alpha(), 0.2f);
    EXPECT_FALSE(on.isStepDone);
    EXPECT_NEAR(secondsUntilDone(on), 0.5, 0.05);
    EXPECT_EQ(light.getComponent<platform::Image>()->alpha(), 1);
}

}  // namespace
