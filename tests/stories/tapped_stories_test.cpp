// The moments a tap ends: the photo shoot, the door at Halloween and the tap that ends a scene;
// and the hand-over to a nested level, which never ends.
#include "platform/content/template_asset.h"
#include "stories/dance_story.h"
#include "stories/famale_story.h"
#include "stories/halloween_story.h"
#include "stories/photo_shoot_story.h"
#include "stories/stories_components.h"
#include "stories/sub_story_fixture.h"
#include "stories/tap_story.h"

namespace {

using testing_support::SubStoryTest;

TEST_F(SubStoryTest, APhotoFlashesForAQuarterSecondThenFadesInWithItsHeart) {
    struct Case {
        bool hinted;
        float gameSpeed;  // the flash counts real time, the photo's fade game time
        double fadeLeft;  // real seconds from 0.3 s after the tap
    };
    // The photo's fade takes one second of game time and follows the 0.25 s flash. At speed 1 it
    // ends 1.25 s after the tap, 0.95 s past the 0.3 s mark; at speed 2 it lasts half a real
    // second, ends at 0.75 s and leaves 0.45 s.
    for (const Case& c : {Case{true, 1, 0.95}, Case{false, 1, 0.95}, Case{false, 2, 0.45}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.hinted ? "with" : "without") << " a hint hand, game speed " << c.gameSpeed);
        const bool hinted = c.hinted;
        engine().time().timeScale = c.gameSpeed;
        platform::Object* hand = hinted ? &hintHand() : nullptr;
        // hintHand() hands it back active and already set as the stage's handTut. Hidden here, it
        // can pass the check after StartStory only if the story shows it.
        if (hand) hand->setActive(false);
        // Panels are 200 high, so the button covers -700 to -500 and the lowest of the others
        // starts at 200: nothing lies over the point the finger taps.
        ui::UIButton& camera = button("Camera", {0, -600});
        platform::Object& flash = panel("Flash", {0, 300});
        platform::Object& heart = panel("Heart", {0, 500});
        platform::Object& photo = panel("Photo", {0, 300});
        for (platform::Object* o : {&flash, &heart}) o->setActive(false);
        photo.getComponent<platform::Image>()->setAlpha(0);
        auto& shoot = moment<stories::PhotoShootStory>([&](stories::PhotoShootStory& p) {
            p.cameraBtn = &camera;
            p.lightObj = &flash;
            p.imgInsta = photo.getComponent<platform::Image>();
            p.heartObj = &heart;
        });
        shoot.StartStory();
        run().step();
        if (hand) {
            EXPECT_TRUE(shown(*hand));
        }

        tap(camera.object());
        EXPECT_TRUE(shown(flash));
        // The two looks, at 0.2 s and 0.3 s, stand on either side of the flash's end at 0.25 s.
        // The button has to outlast the first and go with the flash by the second.
        runSeconds(0.2);
        EXPECT_TRUE(shown(camera.object()));
        runSeconds(0.1);
        EXPECT_FALSE(shown(flash));
        EXPECT_FALSE(shown(camera.object()));
        // The handle itself must be empty, not just the hand hidden, which is why the clean-up
        // below leaves the hand out. The cases without a hint rely on this too, as they use the
        // same stage.
        EXPECT_FALSE(stage->handTut) << "the hint hand is gone";
        EXPECT_FALSE(shown(heart));
        EXPECT_NEAR(secondsUntilDone(shoot), c.fadeLeft, 0.05);
        EXPECT_TRUE(shown(heart));
        // An exact comparison: the fade has to finish on full opacity, not merely near it, by the
        // time the step counts as done.
        EXPECT_EQ(photo.getComponent<platform::Image>()->alpha(), 1);
        for (platform::Object* o : {&flash, &heart, &photo, &camera.object(), &shoot.object()})
            engine().destroy(*o);
        run().step();
    }
}

TEST_F(SubStoryTest, ATapEndsTheMomentAndEachStartArmsItAgain) {
    struct Case {
        const char* moment;
        bool hinted;
    };
    for (const Case& c : {Case{"tap", true}, Case{"tap", false}, Case{"door", true}, Case{"door", false}}) {
        SCOPED_TRACE(testing::Message() << c.moment << (c.hinted ? " with" : " without") << " a hint hand");
        platform::Object* hand = c.hinted ? &hintHand() : nullptr;
        if (hand) hand->setActive(false);
        ui::UIButton& target = button("Tap target", {0, -200});
        platform::Object& turned = engine().createObject("Turned", canvas);
        platform::Object& picture = engine().createObject("Picture", &turned);
        picture.setLocalEulerAngles({0, 0, 30});
        // Compared as a std::string, because == on two const char* would compare addresses, not
        // text.
        const bool tapStory = std::string(c.moment) == "tap";
        // Held as the base type, so that both kinds of moment go through the same start, wait and
        // tap.
        stories::SubStory* m = nullptr;
        if (tapStory)
            m = &moment<stories::TapStory>([&](stories::TapStory& t) {
                t.btnTapClick = &target;
                t.parrent = &turned;
            });
        else
            m = &moment<stories::HalloweenStory>([&](stories::HalloweenStory& h) { h.doorBtn = &target; });

        m->StartStory();
        // Long enough for the hint to be up, and proof that time alone does not end the moment:
        // only the tap after it does.
        runSeconds(0.6);
        if (hand) {
            EXPECT_TRUE(shown(*hand));
        }
        EXPECT_FALSE(m->isStepDone);
        tap(target.object());
        EXPECT_TRUE(m->isStepDone);
        // The hint goes with its target, not at the win.
        if (hand) {
            // Here the hand is hidden but still exists, unlike in the photo shoot, so the clean-up
            // has to destroy it.
            EXPECT_FALSE(shown(*hand));
        }
        if (tapStory) {
            // The story was given the parent, yet it is the child's own 30 degree tilt that must
            // be gone.
            EXPECT_NEAR(picture.localEulerAngles().z, 0, 0.01) << "the picture has turned upright";
            // A second start on the same object must clear isStepDone and listen to the button
            // again. The door cases stop short of this, since their button is hidden by the first
            // tap.
            m->StartStory();
            EXPECT_FALSE(m->isStepDone) << "armed again";
            tap(target.object());
            EXPECT_TRUE(m->isStepDone);
        } else {
            EXPECT_FALSE(shown(target.object())) << "the door is knocked at once";
        }
        for (platform::Object* o : {&target.object(), &turned, &m->object()}) engine().destroy(*o);
        if (hand) engine().destroy(*hand);
        run().step();
    }
}

TEST_F(SubStoryTest, TheHandOverFadesThroughAndTheNestedLevelsStoryTakesOver) {
    platform::Object& nested = engine().createObject("Second girl's level", canvas);
    nested.setActive(false);
    platform::Object& frame = engine().createObject("Frame", canvas);
    frame.setSizeDelta({300, 300});
    platform::Object& fade = panel("Fade");
    fade.setActive(false);
    fade.getComponent<platform::Image>()->setAlpha(0);
    // Three blank steps stand for the first story's script. Ending with a single TapBG step shows
    // that the list was replaced, not added to.
    stage->storySteps.resize(3);
    core::StoryStep next;
    next.storyType = core::StoryType::TapBG;
    levelStandIn->embeddedSteps = {next};
    auto& handOver = moment<stories::FamaleStory>([&](stories::FamaleStory& f) {
        f.levelController = &nested;
        f.rectParent = &frame;
        f.objStoryStage = stage;
        f.imgFade = fade.getComponent<platform::Image>();
    });
    handOver.StartStory();
    runSeconds(0.55);
    EXPECT_TRUE(shown(fade));
    EXPECT_EQ(frame.rectSize(), canvas->rectSize()) << "stretched over the screen";
    // Now 0.95 s in: the cover is almost opaque, but the nested level must still wait. It starts
    // between here and 1.05 s, so the change happens behind the cover.
    runSeconds(0.4);
    EXPECT_GT(fade.getComponent<platform::Image>()->alpha(), 0.9f);
    EXPECT_FALSE(levelStandIn->embedded);
    runSeconds(0.1);
    EXPECT_EQ(levelStandIn->embedded.get(), &nested);
    EXPECT_TRUE(shown(nested));
    ASSERT_EQ(stage->storySteps.size(), 1u);
    EXPECT_EQ(stage->storySteps[0].storyType, core::StoryType::TapBG);
    runSeconds(0.6);
    EXPECT_FALSE(shown(fade));
    EXPECT_EQ(stage->object().localPosition().x, 1400) << "the first story's stage is out of sight";
    // Well after the fade has cleared the moment is still open, because the nested level's steps
    // carry the story on from here.
    runSeconds(2);
    EXPECT_FALSE(handOver.isStepDone);
}

class AuthoredSubStories : public testing_support::ContentTest {};

TEST_F(AuthoredSubStories, ContentNamesEachMomentAndItsLinks) {
    // The template names its components by type, so the types have to be registered before it is
    // instantiated.
    stories::registerStoriesComponents();
    // A link reads "Object#Component": "Slider#Slider" gives the component, a bare "Place" gives
    // the object itself, and "#StoryController", with no object named, reaches the one on the
    // template's root.
    write("Play/Story.template.json", R"({
        "name": "Story",
        "components": [{"type": "StoryController", "subStory": "Dance#DanceStory", "subStory2": "Photo#PhotoShootStory"}],
        "children": [
            {"name": "Partner", "components": [{"type": "CharacterController"}]},
            {"name": "Slider", "components": [{"type": "Slider"}]},
            {"name": "Place"},
            {"name": "Button", "components": [{"type": "UIButton"}]},
            {"name": "Picture", "components": [{"type": "Image"}]},
            {"name": "Dance", "components": [{"type": "DanceStory", "maleChar": "Partner#CharacterController",
                                              "slDancer": "Slider#Slider", "trParentfemaleChar": "Place"}]},
            {"name": "Photo", "components": [{"type": "PhotoShootStory", "cameraBtn": "Button#UIButton",
                                              "lightObj": "Picture", "imgInsta": "Picture#Image", "heartObj": "Place"}]},
            {"name": "Others", "components": [
                {"type": "FamaleStory", "levelController": "Place", "rectParent": "Place",
                 "objStoryStage": "#StoryController", "imgFade": "Picture#Image"},
                {"type": "HalloweenStory", "doorBtn": "Button#UIButton"},
                {"type": "KissStory"},
                {"type": "LightOnStory", "lightObj": "Picture"},
                {"type": "RomaticStory", "btnClick": "Button#UIButton", "maleChar": "Partner#CharacterController",
                 "trParentFamale": "Place"},
                {"type": "RomaticSubStory", "trParentfemaleChar": "Place"},
                {"type": "TapStory", "btnTapClick": "Button#UIButton", "parrent": "Place"}]}
        ]
    })");
    auto authored = resources->load<platform::Template>("Play/Story");
    ASSERT_TRUE(authored);
    // This local hides the fixture's folder path of the same name; the template file is already
    // written by now.
    platform::Object& root = engine.instantiate(*authored->root());
    const auto& story = *root.getComponent<stories::StoryController>();
    // The controller holds its moments by their base type, so the cast also checks that the link
    // found the right kind; a wrong kind would give null.
    auto* dance = dynamic_cast<stories::DanceStory*>(story.subStory.get());
    ASSERT_NE(dance, nullptr);
    // Compared by address with objects found under the new root, so a link that led anywhere
    // outside this instance would fail.
    EXPECT_EQ(dance->slDancer.get(), root.find("Slider")->getComponent<platform::Slider>());
    EXPECT_EQ(dance->trParentfemaleChar.get(), root.find("Place"));
    auto* photo = dynamic_cast<stories::PhotoShootStory*>(story.subStory2.get());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->imgInsta.get(), root.find("Picture")->getComponent<platform::Image>());
    EXPECT_EQ(root.find("Others")->getComponent<stories::FamaleStory>()->objStoryStage.get(), &story);
}

}  // namespace
