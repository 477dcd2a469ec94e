// The dance: the slider's first touch starts one dance of the couple; the moment ends 2 s later,
// or at once when the slider reaches 9.
#include "stories/dance_story.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "dressing/slot_anim.h"
#include "platform/scene/input.h"
#include "stories/sub_story_fixture.h"

namespace {

using platform::Vec2;

// A stage with a partner, a heroine and a hidden slider that every DanceStory made by dance()
// shares, so a test that plays several dances must put these pieces back itself.
class DanceStoryTest : public testing_support::SubStoryTest {
protected:
    void SetUp() override {
        SubStoryTest::SetUp();
        partner = &panel("Partner", {-200, 200}).addComponent<dressing::CharacterController>();
        // The heroine gets a parent of her own because dance() gives the story only that parent,
        // and the story has to find her beneath it.
        platform::Object& place = engine().createObject("Heroine place", canvas);
        heroine = &panel("Heroine", {200, 200}).addComponent<dressing::CharacterController>();
        heroine->object().setParent(&place);
        // The bar is 600 wide and its maximum is 10, so 60 units of travel are worth about 1:
        // along(0.95) lies at x = 270, about 9.5, and along(0.2) at x = -180, about 2.
        platform::Object& bar = panel("Dance slider", {0, -600}, {600, 80});
        slider = &bar.addComponent<platform::Slider>();
        slider->maxValue = 10;
        // Hidden at first, so that seeing the slider later shows that StartStory brought it up.
        bar.setActive(false);
    }
    stories::DanceStory& dance() {
        return moment<stories::DanceStory>([&](stories::DanceStory& d) {
            d.maleChar = partner;
            d.slDancer = slider;
            d.trParentfemaleChar = heroine->object().parent();
        });
    }
    // A point of the slider at `part` of its length.
    Vec2 along(float part) { return onScreen(slider->object(), {-300 + 600 * part, 0}); }
    // How far the couple lean from upright now.
    float lean() const {
        // The sign is dropped and the larger lean counts: partner at -8 and heroine at 5 give 8.
        return std::max(std::abs(partner->object().localEulerAngles().z),
                        std::abs(heroine->object().localEulerAngles().z));
    }
    // The most the couple lean over the next `seconds`.
    float leanOver(double seconds) {
        float most = 0;
        // The comma makes the condition false on every frame, so the run lasts its full
        // int(seconds * 60) frames and samples the lean on each.
        run().runUntil([&] { return most = std::max(most, lean()), false; }, int(seconds * 60));
        return most;
    }

    dressing::CharacterController* partner = nullptr;
    dressing::CharacterController* heroine = nullptr;
    platform::Slider* slider = nullptr;
};

TEST_F(DanceStoryTest, TheSliderStartsTheDanceAndEndsItAtNineOrTwoSecondsLater) {
    struct Case {
        float to;  // how far along the slider the finger goes
        bool hintHand;
        bool doneAtOnce;
        float gameSpeed = 1;  // the 2 s count real time
    };
    for (const Case& c : {Case{0.95f, true, true}, Case{1.0f, false, true}, Case{0.2f, true, false},
                          Case{0.2f, false, false}, Case{0.2f, false, false, 2}}) {
        SCOPED_TRACE(testing::Message() << "to " << c.to << (c.hintHand ? " with" : " without")
                                        << " a hint hand, game speed " << c.gameSpeed);
        engine().time().timeScale = c.gameSpeed;
        platform::Object* hand = c.hintHand ? &hintHand() : nullptr;
        if (hand) hand->setActive(false);
        stories::DanceStory& d = dance();
        d.StartStory();
        run().runFrames(3);
        ASSERT_TRUE(shown(slider->object()));
        if (hand) {
            EXPECT_TRUE(shown(*hand)) << "the hint hand swipes along the slider";
            runSeconds(0.5);
            EXPECT_GT(hand->localPosition().x, 100);
        }
        EXPECT_FALSE(d.isStepDone);

        dragFinger(along(0), along(c.to), 10);
        EXPECT_GT(lean(), 0.5f) << "they dance";
        // Targets of 0.95 and 1 pass 9 and end the moment within the drag; 0.2 stops near 2 and
        // leaves it to the clock.
        EXPECT_EQ(d.isStepDone, c.doneAtOnce);
        if (!c.doneAtOnce) {
            EXPECT_TRUE(shown(slider->object()));
            const double left = secondsUntilDone(d);
            // The ten frames of the drag have already used about 0.17 s of the 2 s, so about 1.8 s
            // remain. At game speed 2 a scaled clock would run out in about 1 s and miss this
            // lower bound.
            EXPECT_GT(left, 1.5);
            EXPECT_LT(left, 2.0);
        }
        EXPECT_TRUE(d.isStepDone);
        EXPECT_FALSE(shown(slider->object()));
        if (hand) {
            EXPECT_FALSE(shown(*hand)) << "the hint ends with the dance";
        }

        // Normal speed returns before the wait below, and the couple must be still before the next
        // case, or its lean could come from the dance before.
        engine().time().timeScale = 1;
        engine().destroy(d.object());
        if (hand) engine().destroy(*hand);
        runSeconds(2.5);  // the dance settles
        // Set without notifying, so the reset is not taken for a touch and the next drag starts
        // from 0.
        slider->setValueWithoutNotify(0);
    }
}

// The finger sways the slider to and fro for 1.5 s, never reaching 9: one dance, over at 2 s.
platform::Routine sway(app::Finger& finger, Vec2 a, Vec2 b) {
    platform::Input& input = platform::Engine::current().input();
    input.press(a);
    co_await platform::nextFrame();
    // The legs run a to b, b to a, a to b, each starting where the last ended, 30 frames apiece.
    for (int i = 0; i < 3; ++i)
        co_await finger.startRoutine(finger.moveAlong(i % 2 ? b : a, i % 2 ? a : b, 30));
    input.release();
    co_await platform::nextFrame();
}

TEST_F(DanceStoryTest, ASliderThatKeepsMovingStartsNoSecondDance) {
    stories::DanceStory& d = dance();
    d.StartStory();
    run().runFrames(3);
    playMove(sway(*finger, along(0.1f), along(0.6f)));
    EXPECT_FALSE(d.isStepDone);
    // About 1.5 s of swaying leaves about 0.5 s; a clock restarted by later movement would leave
    // more.
    EXPECT_LT(secondsUntilDone(d), 0.6);
    run().runFrames(2);
    EXPECT_LT(leanOver(1), 0.5f) << "a second dance would still sway them";
}

TEST_F(DanceStoryTest, TheDanceKeepsThePartnerAsHeIsDressed) {
    // He wears a suit.
    platform::Object& suit = engine().createObject("Suit", &partner->object());
    // Inactive until its skin, view and cloth type are set, so the suit first becomes active
    // complete.
    suit.setActive(false);
    suit.addComponent<platform::SkeletonView>().skinName = "Suit3";
    auto& slot = suit.addComponent<dressing::SlotAnim>();
    slot.slotAnim = suit.getComponent<platform::SkeletonView>();
    slot.typeCloth = core::CharacterCloth::Shirt;
    suit.setActive(true);
    partner->slotCloths = {&slot};

    stories::DanceStory& d = dance();
    d.StartStory();
    run().runFrames(3);
    EXPECT_EQ(d.femaleChar.get(), heroine);
    core::SavedCharacterData saved;
    saved.LoadData();
    // Both the data in memory and a fresh load must hold the suit, which shows that it was saved
    // too.
    for (const core::CharacterData* kept :
         {&core::GameManager::Instance->SavedCharacterData.maleData, &saved.maleData}) {
        ASSERT_EQ(kept->clothDatas.size(), 1u);
        EXPECT_EQ(kept->clothDatas[0].clothId, "Suit3");
    }
}

}  // namespace
