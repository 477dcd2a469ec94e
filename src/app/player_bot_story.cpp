// The bot's story: it watches the step that plays and does what the picture asks of a player: taps
// the object or the background, picks a choice, slides the dance slider, knocks at the door,
// takes the photo. Between steps it waits; the story ends with the picture flying to the diary.
#include <string>

#include "app/deadline.h"
#include "app/player_bot.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/events.h"
#include "platform/scene/widgets.h"
#include "stories/dance_story.h"
#include "stories/halloween_story.h"
#include "stories/photo_shoot_story.h"
#include "stories/romatic_story.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "stories/tap_story.h"
#include "ui/ui_button.h"

namespace app {

using platform::Vec2;

namespace {

flow::LevelController* storyLevel() {
    flow::GameController* game = flow::GameController::Instance.get();
    return game ? game->currentLevel.get() : nullptr;
}

bool won() {
    const flow::GameController* game = flow::GameController::Instance.get();
    return !game || game->currentState == core::GameState::Menu;
}

// The button a sub-story waits on, if it is one the player moves on.
ui::UIButton* momentButton(stories::SubStory* moment) {
    if (auto* s = dynamic_cast<stories::HalloweenStory*>(moment)) return s->doorBtn.get();
    if (auto* s = dynamic_cast<stories::PhotoShootStory*>(moment)) return s->cameraBtn.get();
    if (auto* s = dynamic_cast<stories::RomaticStory*>(moment)) return s->btnClick.get();
    if (auto* s = dynamic_cast<stories::TapStory*>(moment)) return s->btnTapClick.get();
    return nullptr;
}

}  // namespace

platform::Routine PlayerBot::tapOn(platform::Object& target, std::string what) {
    Vec2 at;
    if (!Finger::spotOn(target, at)) at = platform::localToScreen(target);
    co_await finger_->startRoutine(finger_->tap(at));
    note("tapped " + what);
}

platform::Routine PlayerBot::playStory() {
    note("waiting for the story");
    Deadline entering = within(20);
    co_await platform::waitUntil([&] {
        const flow::LevelController* lv = storyLevel();
        return entering.passed() || (lv && lv->storyStepIndex >= 0);
    });
    if (!storyLevel() || storyLevel()->storyStepIndex < 0) {
        fail("the story did not begin");
        co_return;
    }
    const platform::Handle<flow::LevelController> playing(storyLevel());
    int acted = -1;      // the step the bot last acted on
    int actedTwice = -1;  // ... and the one whose choice it made
    Deadline ending = within(120);
    while (!won() && !ending.passed()) {
        co_await platform::waitRealSeconds(0.25);
        flow::LevelController* lv = storyLevel();
        if (lv && lv != playing.get()) {
            note("the story went on in another level");
            handedOver_ = true;
            co_return;
        }
        stories::StoryController* story = lv ? lv->storyController.get() : nullptr;
        if (!lv || !story) break;
        const int i = lv->storyStepIndex;
        if (i < 0 || std::size_t(i) >= story->storySteps.size()) continue;
        const core::StoryType type = story->storySteps[std::size_t(i)].storyType;
        using core::StoryType;
        if (type == StoryType::TapBG && !story->isTap && acted != i) {
            acted = i;
            // The picture moves in a little before it listens.
            co_await platform::waitRealSeconds(0.5);
            if (ui::UIButton* bg = story->tapBtn.get()) co_await startRoutine(tapOn(bg->object(), "the picture"));
        } else if (type == StoryType::TapToObj && story->storyTapObj) {
            stories::StoryTapObj& tap = *story->storyTapObj;
            if (!tap.isFirstTap && acted != i && tap.tapObj1) {
                acted = i;
                co_await platform::waitRealSeconds(0.5);
                co_await startRoutine(tapOn(tap.tapObj1->object(), tap.tapObj1->object().name()));
            } else if (tap.isFirstTap && tap.isStorySecondTapEnalbe && !tap.isClickDone && actedTwice != i &&
                       !tap.chooseObjs.empty() && tap.chooseObjs.front()) {
                actedTwice = i;
                co_await platform::waitRealSeconds(0.5);
                co_await startRoutine(tapOn(tap.chooseObjs.front()->object(), tap.chooseObjs.front()->object().name()));
            }
        } else if ((type == StoryType::SubStory1 || type == StoryType::SubStory2) && acted != i) {
            stories::SubStory* moment = (type == StoryType::SubStory1 ? story->subStory : story->subStory2).get();
            if (auto* dance = dynamic_cast<stories::DanceStory*>(moment)) {
                platform::Slider* slider = dance->slDancer.get();
                if (!slider || !slider->object().activeInHierarchy()) continue;
                acted = i;
                // Along the slider to its far end: the dance starts at the first touch and ends there.
                const Vec2 from = platform::localToScreen(slider->object(), {-330, 0});
                const Vec2 to = platform::localToScreen(slider->object(), {350, 0});
                co_await finger_->startRoutine(finger_->drag(from, to, 30));
                note("danced");
            } else if (ui::UIButton* button = momentButton(moment);
                       button && button->object().activeInHierarchy() && moment && !moment->isStepDone) {
                acted = i;
                co_await platform::waitRealSeconds(0.5);
                co_await startRoutine(tapOn(button->object(), button->object().name()));
            }
        }
    }
    if (won())
        note("the story ended in the win");
    else
        fail("the story did not end in a win");
}

}  // namespace app
