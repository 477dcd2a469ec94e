/*
 * Describes the scene components of the level flow to the component registry, each under a string
 * name with the members that scene data may fill. Everything runs inside one static initialiser,
 * so the first call to registerFlowComponents does the whole job and later calls fall through. The
 * content rules are registered last, in the same pass.
 */
#include "flow/flow_components.h"

#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/book_controller.h"
#include "flow/closet.h"
#include "flow/cloth_gifts.h"
#include "flow/content_rules.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "platform/content/component_registry.h"
#include "stories/story_controller.h"

namespace flow {

void registerFlowComponents() {
    // The lambda exists for its side effects; its return value merely gives the static something
    // to hold. C++ runs the initialiser of a local static once, so a repeated call cannot add a
    // component or a rule twice.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        using G = GameController;
        // These strings are the keys scene data is matched by, separate from the C++ member names.
        // State made while playing, such as currentLevel, slotDrops and level, is left out because
        // LoadLevel and the cells fill it.
        r.add<G>("GameController")
            .field("typeGame", &G::typeGame)
            .field("levelParent", &G::levelParent)
            .field("stepChangeCloth", &G::stepChangeCloth)
            .field("stepMakeUp", &G::stepMakeUp)
            .field("itemDrag", &G::itemDrag)
            .field("pointHander", &G::pointHander)
            .field("pointSub", &G::pointSub)
            .field("contentHander", &G::contentHander)
            .field("spineHander", &G::spineHander)
            .field("zoomInZoomOut", &G::zoomInZoomOut);
        using L = LevelController;
        r.add<L>("LevelController")
            .field("isUseLocal", &L::isUseLocal)
            .field("levelInfo", &L::levelInfo)
            .field("characterController", &L::characterController)
            .field("transLevelStep", &L::transLevelStep)
            .field("storyLocalTransform", &L::storyLocalTransform)
            .field("storyController", &L::storyController)
            .field("storySkel", &L::storySkel)
            .field("storyStage", &L::storyStage)
            .field("storyMovePos", &L::storyMovePos)
            .field("char1Pos", &L::char1Pos)
            .field("char2Pos", &L::char2Pos)
            .field("handMovePos", &L::handMovePos)
            .field("showStoryObjs", &L::showStoryObjs)
            .field("bookController", &L::bookController);
        using B = BookController;
        r.add<B>("BookController")
            .field("bookSkel", &B::bookSkel)
            .field("txtThemeLeft", &B::txtThemeLeft)
            .field("txtThemeRight", &B::txtThemeRight);
        using P = PageController;
        r.add<P>("PageController")
            .field("pageData", &P::pageData)
            .field("listClothPages", &P::listClothPages)
            .field("clothControllers", &P::clothControllers)
            .field("typePage", &P::typePage)
            .field("typeMakeup", &P::typeMakeup);
        // Registered by name alone: it takes no authored fields.
        r.add<ClothGifts>("ClothGifts");
        r.add<Closet>("Closet")
            .field("container", &Closet::container)
            .field("rows", &Closet::rows)
            .field("pageText", &Closet::pageText)
            .field("prevBtn", &Closet::prevBtn)
            .field("nextBtn", &Closet::nextBtn)
            .field("openBtns", &Closet::openBtns)
            .field("closeBtns", &Closet::closeBtns);
        r.add<ClosetTab>("ClosetTab").field("button", &ClosetTab::button);
        registerContentRules();
        return true;
    }();
    (void)once;
}

}  // namespace flow
