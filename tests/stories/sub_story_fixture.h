// The small scripted moments of a story, played in the shipped game on a stage built in the test:
// an overlay canvas over everything, a story stage with an optional hint hand, and a stand-in for
// the running level that a moment reaches through the story port.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/skeleton_asset.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"
#include "stories/story_controller.h"
#include "stories/story_ports.h"
#include "stories/sub_story.h"
#include "support/play_fixture.h"
#include "ui/ui_button.h"

namespace testing_support {

// The running level as a story sees it, answering from its fields.
class StoryLevelStandIn : public platform::ComponentOf<StoryLevelStandIn>, public stories::StoryLevel {
public:
    platform::Handle<platform::SkeletonView> skeleton;
    platform::Handle<stories::StoryController> stage;
    std::vector<core::StoryStep> embeddedSteps;
    platform::Handle<platform::Object> embedded;  // the level started inside the story

    const core::LevelInfo* storyLevelInfo() const override { return nullptr; }
    const core::CharacterData* storyOutfit() const override { return nullptr; }
    platform::SkeletonView* storySkeleton() const override { return skeleton.get(); }
    stories::StoryController* storyStage() const override { return stage.get(); }
    dressing::CharacterController* madeUpCharacter() const override { return nullptr; }
    makeup::HandCarry* storyCarry() override { return nullptr; }
    void setStoryWon() override {}
    std::vector<core::StoryStep> startEmbeddedLevel(platform::Object& levelObject) override {
        levelObject.setActive(true);
        embedded = &levelObject;
        return embeddedSteps;
    }
    const char* typeName() const override { return "StoryLevelStandIn"; }
};

// Story animations that only keep time: the hint hand's swipe and the level's kiss.
inline std::shared_ptr<platform::SkeletonAsset> timingSkeleton() {
    platform::ContentErrors errors;
    auto asset = platform::SkeletonAsset::fromJson(platform::Json::parse(R"({ "bones": [{ "name": "root" }],
                                   "animations": { "Slide": { "duration": 0.5 }, "Kiss": { "duration": 1 } } })"),
                                                   "Skeleton/StoryTiming", errors);
    for (auto& e : errors) ADD_FAILURE() << e.describe();
    return asset;
}

class SubStoryTest : public PlayTest {
protected:
    void SetUp() override {
        // A returning player: the diary shows and no level runs, so the stand-in is the level.
        start(0, /*returning=*/true);
        run().runFrames(2);
        canvas = &engine().createObject("Story canvas");
        canvas->addComponent<platform::Canvas>().mode = platform::Canvas::Mode::Overlay;
        canvas->getComponent<platform::Canvas>()->fitInside = true;
        canvas->addComponent<platform::SortLayer>().order = 100;
        platform::Object& stageObject = engine().createObject("Stage", canvas);
        stage = &stageObject.addComponent<stories::StoryController>();
        levelStandIn = &engine().createObject("Level stand-in").addComponent<StoryLevelStandIn>();
        levelStandIn->stage = stage;
        stories::StoryLevel::port.bind(*levelStandIn);
    }

    // A touchable picture on the canvas, `at` from its centre.
    platform::Object& panel(const std::string& name, platform::Vec2 at = {},
                            platform::Vec2 size = {300, 200}) {
        platform::Object& o = engine().createObject(name, canvas);
        o.setSizeDelta(size);
        o.setAnchoredPosition(at);
        o.addComponent<platform::Image>();
        return o;
    }
    ui::UIButton& button(const std::string& name, platform::Vec2 at = {}) {
        return panel(name, at).addComponent<ui::UIButton>();
    }
    // The story stage's hint hand, showing the hand's animations.
    platform::Object& hintHand() {
        platform::Object& hand = engine().createObject("Hint hand", stage->object().parent());
        hand.setActive(false);
        hand.addComponent<platform::SkeletonView>().asset = timingSkeleton();
        hand.setActive(true);
        stage->handTut = &hand;
        return hand;
    }
    // A moment on an object of its own, wired by `wire` before it first becomes active, as content is.
    template <class T, class Wire>
    T& moment(Wire wire) {
        platform::Object& o = engine().createObject("Moment", canvas);
        o.setActive(false);
        T& m = o.addComponent<T>();
        wire(m);
        o.setActive(true);
        return m;
    }

    // Seconds of real time until the moment says it is done; `limit` when it never does.
    double secondsUntilDone(const stories::SubStory& m, double limit = 8) {
        const double from = engine().time().realTime;
        run().runUntil([&] { return m.isStepDone; }, int(limit * 60) + 1);
        return engine().time().realTime - from;
    }
    void dragFinger(platform::Vec2 from, platform::Vec2 to, int frames) {
        playMove(finger->drag(from, to, frames));
    }
    void playMove(platform::Routine move) {
        platform::RoutineHandle h = finger->startRoutine(std::move(move));
        ASSERT_TRUE(run().runUntil([&] { return !h.running(); }, 60 * 30)) << "the move did not end";
    }
    static bool shown(const platform::Object& o) { return o.activeInHierarchy(); }

    platform::Object* canvas = nullptr;
    stories::StoryController* stage = nullptr;
    StoryLevelStandIn* levelStandIn = nullptr;
};

}  // namespace testing_support
