/*
 * Registers the scripted story moments, tying each type to the name content uses for it and each
 * listed member to its content key. The strings are separate from the C++ names: renaming a member
 * compiles once its pointer is updated, but changing a string breaks content written with the old
 * one.
 */
#include "dressing/character_controller.h"
#include "platform/content/component_registry.h"
#include "stories/dance_story.h"
#include "stories/famale_story.h"
#include "stories/halloween_story.h"
#include "stories/kiss_story.h"
#include "stories/light_on_story.h"
#include "stories/photo_shoot_story.h"
#include "stories/romatic_story.h"
#include "stories/romatic_sub_story.h"
#include "stories/stories_components.h"
#include "stories/story_controller.h"
#include "stories/tap_story.h"
#include "ui/ui_button.h"

namespace stories {

void registerSubStories(platform::ComponentRegistry& r) {
    r.add<DanceStory>("DanceStory")
        .field("maleChar", &DanceStory::maleChar)
        .field("slDancer", &DanceStory::slDancer)
        .field("trParentfemaleChar", &DanceStory::trParentfemaleChar);
    r.add<FamaleStory>("FamaleStory")
        .field("levelController", &FamaleStory::levelController)
        .field("rectParent", &FamaleStory::rectParent)
        .field("objStoryStage", &FamaleStory::objStoryStage)
        .field("imgFade", &FamaleStory::imgFade);
    // Only the listed members are tied to content; whatever else a type holds has to be set by
    // code.
    r.add<HalloweenStory>("HalloweenStory").field("doorBtn", &HalloweenStory::doorBtn);
    // No content fields, but the type still needs its entry to be known by name.
    r.add<KissStory>("KissStory");
    r.add<LightOnStory>("LightOnStory").field("lightObj", &LightOnStory::lightObj);
    r.add<PhotoShootStory>("PhotoShootStory")
        .field("cameraBtn", &PhotoShootStory::cameraBtn)
        .field("lightObj", &PhotoShootStory::lightObj)
        .field("imgInsta", &PhotoShootStory::imgInsta)
        .field("heartObj", &PhotoShootStory::heartObj);
    // The key here is trParentFamale, while DanceStory and RomaticSubStory use trParentfemaleChar;
    // the two are not interchangeable in content.
    r.add<RomaticStory>("RomaticStory")
        .field("btnClick", &RomaticStory::btnClick)
        .field("maleChar", &RomaticStory::maleChar)
        .field("trParentFamale", &RomaticStory::trParentFamale);
    r.add<RomaticSubStory>("RomaticSubStory")
        .field("trParentfemaleChar", &RomaticSubStory::trParentfemaleChar);
    r.add<TapStory>("TapStory")
        .field("btnTapClick", &TapStory::btnTapClick)
        .field("parrent", &TapStory::parrent);
}

}  // namespace stories
