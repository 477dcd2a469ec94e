// Level 3's photo story as a player sees it: the hint points at the mirror that must be tapped,
// she stands at a size where her made-up face reads, and the photo taken shows her.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player_bot.h"
#include "makeup/makeup_ctrl.h"
#include "platform/render/screen_boxes.h"
#include "platform/scene/skeleton_view.h"
#include "stories/photo_shoot_story.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "support/play_fixture.h"
#include "ui/ui_button.h"

namespace {

using platform::ScreenBox;
using platform::Vec2;

class PhotoStory : public testing_support::PlayTest {
protected:
    static constexpr int kPhotoLevel = 3;

    void tapOn(const platform::Object& o) {
        Vec2 at;
        ASSERT_TRUE(app::Finger::spotOn(o, at)) << "nothing of " << o.name() << " takes a tap";
        tap(at);
    }
    stories::StoryController& story() { return *level()->storyController; }
    // The skins her face and hair views show, in order.
    static std::vector<std::string> skins(const platform::Object& figure) {
        std::vector<platform::SkeletonView*> views;
        figure.getComponentsInChildren(views);
        std::vector<std::string> out;
        for (const platform::SkeletonView* v : views)
            if (v->object().activeInHierarchy()) out.push_back(v->object().name() + "=" + v->skinName);
        return out;
    }
};

TEST_F(PhotoStory, TheHintPointsAtTheMirrorAndThePhotoShowsHerAsSheIs) {
    start(0, false, kPhotoLevel);
    // The bot dresses her and makes her up; the story is the player's.
    platform::Object& botObject = engine().createObject("PlayerBot");
    botObject.addComponent<app::PlayerBot>();
    ASSERT_TRUE(run().runUntil([&] { return level()->storyStepIndex == 1 && story().handTut &&
                                            story().handTut->activeInHierarchy(); }, 60 * 120));
    engine().destroy(botObject);
    runSeconds(1);
    stories::StoryTapObj& mirror = *story().storyTapObj;
    ASSERT_FALSE(mirror.isFirstTap);

    // Her figure: as tall as a third of the screen at least, so her face reads.
    const platform::Object& her = level()->makeupCtrl->m_Character->object();
    const Vec2 screen = engine().screenSize();
    EXPECT_GE(screenBox(her).size.y, screen.y / 3) << "she stands " << screenBox(her).size.y << " pixels tall";

    // A tap where the hint's finger is (the top middle of the hand, a tenth of it down) taps the
    // mirror. Drawn boxes count from the top of the screen, the pointer from its bottom.
    const ScreenBox hand = screenBox(*story().handTut);
    tap(Vec2{hand.min.x + hand.size.x / 2, screen.y - (hand.min.y + hand.size.y / 10)});
    ASSERT_TRUE(run().runUntil([&] { return mirror.isFirstTap; }, 60 * 3)) << "the hint's finger is not on the mirror";

    // The choice, then the shoot.
    ASSERT_FALSE(mirror.chooseObjs.empty());
    ASSERT_TRUE(run().runUntil([&] { return mirror.chooseObjs.front()->object().activeInHierarchy(); }, 60 * 5));
    runSeconds(0.5);
    tapOn(mirror.chooseObjs.front()->object());
    auto* shoot = dynamic_cast<stories::PhotoShootStory*>(story().subStory2.get());
    ASSERT_NE(shoot, nullptr);
    ASSERT_TRUE(run().runUntil([&] { return level()->storyStepIndex == 4 && shoot->cameraBtn->object().activeInHierarchy(); },
                               60 * 30));
    runSeconds(0.5);
    tapOn(shoot->cameraBtn->object());
    ASSERT_TRUE(run().runUntil([&] { return shoot->isStepDone; }, 60 * 5));

    // The photo holds her likeness: inside its card, wearing and made up as she is.
    const platform::Object& photo = shoot->imgInsta->object();
    const platform::Object* portrait = photo.find("Portrait");
    ASSERT_NE(portrait, nullptr) << "the photo is an empty frame";
    const ScreenBox card = screenBox(photo), likeness = screenBox(*portrait);
    EXPECT_GE(likeness.min.x, card.min.x);
    EXPECT_GE(likeness.min.y, card.min.y);
    EXPECT_LE(likeness.min.x + likeness.size.x, card.min.x + card.size.x);
    EXPECT_LE(likeness.min.y + likeness.size.y, card.min.y + card.size.y);
    EXPECT_GT(likeness.size.y, card.size.y / 3);
    EXPECT_EQ(skins(*portrait), skins(her));
    EXPECT_EQ(shoot->imgInsta->alpha(), 1);
}

}  // namespace
