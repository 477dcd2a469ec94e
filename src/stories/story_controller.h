// The story stage of a level: its steps, the background tap, the speech bubbles and the pieces the
// level sequencer plays the story with.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "platform/util/handle.h"
#include "platform/scene/widgets.h"
#include "stories/sub_story.h"

namespace ui {
class UIButton;
}

namespace stories {

class BubbleStory;
class StoryTapObj;
class StoryChangeScene;
class SubCharacterStory;
class SubCharMaleStory;

class StoryController : public platform::ComponentOf<StoryController> {
public:
    std::vector<core::StoryStep> storySteps;
    platform::Handle<ui::UIButton> tapBtn;
    platform::Handle<platform::Object> bg1;
    std::vector<platform::Handle<platform::Image>> hideObjs;
    std::vector<platform::Handle<platform::Image>> showObjs;
    std::vector<platform::Handle<BubbleStory>> bubbleStories;
    platform::Handle<SubCharacterStory> subCharacterStory;
    platform::Handle<SubCharMaleStory> subCharMaleStory;
    platform::Handle<StoryTapObj> storyTapObj;
    platform::Handle<StoryChangeScene> storyChangeScene;
    platform::Handle<SubStory> subStory;
    platform::Handle<SubStory> subStory2;
    platform::Handle<platform::Object> handTut;
    bool isTap = false;

    // Reports the line, asks for its text in the level's table and shows it in the bubbles of its id.
    void ShowBubbleDialog(const std::string& levelIndex, const core::TextDescription& _desc);
    // Arms the background tap.
    void ShowDialogAfterTap();
    void OnClickFadeImage();
    // What a line reports to analytics when it is asked for.
    static std::string eventName(const std::string& levelIndex, const std::string& idLocalize);

    const char* typeName() const override { return "StoryController"; }
};

}  // namespace stories
