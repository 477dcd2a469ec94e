#include "flow/flow_components.h"

#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/dressing_hooks.h"
#include "flow/book_controller.h"
#include "flow/content_rules.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "makeup/hand_ctrl.h"
#include "platform/component_registry.h"
#include "ui/ui_game_play.h"

namespace flow {

void registerFlowComponents() {
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        using G = GameController;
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
            .field("storyStage", &L::storyStage)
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
        registerContentRules();
        return true;
    }();
    (void)once;
}

namespace {
LevelController* level() {
    GameController* g = GameController::Instance.get();
    return g ? g->currentLevel.get() : nullptr;
}
}  // namespace

void wireDressingHooks() {
    using H = dressing::DressingHooks;
    H::isLevelWon = [] {
        LevelController* lv = level();
        return lv && lv->isWin;
    };
    H::isMakeupGame = [] {
        GameController* g = GameController::Instance.get();
        return g && g->typeGame == core::TYPE_GAME::MAKEUP;
    };
    H::isHandBlocked = [] {
        makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
        return hand && hand->isBlock;
    };
    H::levelCharacter = []() -> dressing::CharacterController* {
        LevelController* lv = level();
        return lv ? lv->characterController.get() : nullptr;
    };
    H::hideTouchHint = [] {
        if (ui::UIGamePlay* display = ui::UIController::gamePlay())
            platform::setActive(display->handTutTouch, false);
    };
    H::dropItem = [] {
        makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
        return hand ? hand->Action_DropItem(nullptr) : platform::Routine{};
    };
}

}  // namespace flow
