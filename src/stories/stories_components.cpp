/*
 * Binds the story components and their fields to the names used by the component registry. A field
 * is given as a string and a pointer to member: renaming the member breaks the build here, while
 * the string can drift from the data unnoticed. The sub-stories are left to registerSubStories,
 * called within the same once-only block.
 */
#include "stories/stories_components.h"

#include "platform/content/component_registry.h"
#include "stories/bubble_story.h"
#include "stories/story_change_scene.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "stories/sub_char_male_story.h"
#include "stories/sub_character_story.h"
#include "ui/ui_button.h"

namespace stories {

void registerStoriesComponents() {
    // The lambda runs on the first call only; its result merely gives the static something to
    // hold.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<StoryController>("StoryController")
            .field("storySteps", &StoryController::storySteps)
            .field("tapBtn", &StoryController::tapBtn)
            .field("bg1", &StoryController::bg1)
            .field("hideObjs", &StoryController::hideObjs)
            .field("showObjs", &StoryController::showObjs)
            .field("bubbleStories", &StoryController::bubbleStories)
            .field("subCharacterStory", &StoryController::subCharacterStory)
            .field("subCharMaleStory", &StoryController::subCharMaleStory)
            .field("storyTapObj", &StoryController::storyTapObj)
            .field("storyChangeScene", &StoryController::storyChangeScene)
            .field("subStory", &StoryController::subStory)
            .field("subStory2", &StoryController::subStory2)
            .field("handTut", &StoryController::handTut);
        // Only the authored fields are listed; slid_ and justShown_ are running state and begin at
        // zero and false. CallStart overwrites the idLocalize inside bubbleSound with that of the
        // line it shows.
        r.add<BubbleStory>("BubbleStory")
            .field("id", &BubbleStory::id)
            .field("bubbleObj", &BubbleStory::bubbleObj)
            .field("bubbleTxt", &BubbleStory::bubbleTxt)
            .field("bubbleSound", &BubbleStory::bubbleSound);
        // The keys repeat the members' spelling to the letter, isStorySecondTapEnalbe included;
        // data written with that key would not match a tidied one.
        r.add<StoryTapObj>("StoryTapObj")
            .field("tapObj1", &StoryTapObj::tapObj1)
            .field("chooseObjs", &StoryTapObj::chooseObjs)
            .field("movePosition", &StoryTapObj::movePosition)
            .field("movePosition2", &StoryTapObj::movePosition2)
            .field("firstObjMove", &StoryTapObj::firstObjMove)
            .field("objMoves", &StoryTapObj::objMoves)
            .field("isStorySecondTapEnalbe", &StoryTapObj::isStorySecondTapEnalbe)
            .field("isCharacParent", &StoryTapObj::isCharacParent);
        // story1 and story are two separate fields with nearly the same key, so take care not to
        // swap them.
        r.add<StoryChangeScene>("StoryChangeScene")
            .field("char1Pos", &StoryChangeScene::char1Pos)
            .field("maleChar", &StoryChangeScene::maleChar)
            .field("male1Pos", &StoryChangeScene::male1Pos)
            .field("story1", &StoryChangeScene::story1)
            .field("objMove", &StoryChangeScene::objMove)
            .field("movePos", &StoryChangeScene::movePos)
            .field("story", &StoryChangeScene::story);
        r.add<SubCharacterStory>("SubCharacterStory")
            .field("slot_Dress", &SubCharacterStory::slot_Dress)
            .field("slot_DressUnder", &SubCharacterStory::slot_DressUnder)
            .field("slot_Skirt", &SubCharacterStory::slot_Skirt)
            .field("slot_Shirt", &SubCharacterStory::slot_Shirt)
            .field("slot_Shoes", &SubCharacterStory::slot_Shoes);
        r.add<SubCharMaleStory>("SubCharMaleStory")
            .field("charSkin", &SubCharMaleStory::charSkin)
            .field("bodyTypes", &SubCharMaleStory::bodyTypes);
        // Gets the same registry by reference. Kinds such as DanceStory do not appear in the list
        // above, so a new sub-story does not belong there either.
        registerSubStories(r);
        return true;
    }();
    (void)once;
}

}  // namespace stories
