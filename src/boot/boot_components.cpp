/*
 * Ties the names of three boot components to their types and public fields in the component
 * registry, and four IntroManager methods to ui::SceneActions. The strings are the keys, so
 * renaming one here without renaming it wherever it is used breaks the tie.
 */
#include "boot/default_heroine.h"
#include "boot/intro_manager.h"
#include "boot/ui_male_pick.h"
#include "flow/level_controller.h"
#include "makeup/hand_controller.h"
#include "ui/input_manager.h"
#include "ui/ui_button.h"
#include "platform/content/component_registry.h"
#include "ui/action_list.h"

namespace boot {

void registerBootComponents() {
    // The initialiser of a static local runs at the first call only, so calling this function
    // again registers nothing twice.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        r.add<DefaultHeroine>("DefaultHeroine").field("characterDatas", &DefaultHeroine::characterDatas);
        using I = IntroManager;
        r.add<I>("IntroManager")
            .field("container", &I::container)
            .field("introStory", &I::introStory)
            .field("introText", &I::introText)
            .field("characterDatas", &I::characterDatas)
            .field("btnChooseSkins", &I::btnChooseSkins)
            .field("inputManager", &I::inputManager)
            .field("txtGuidance", &I::txtGuidance)
            .field("loadingScreen", &I::loadingScreen)
            .field("loadSlider", &I::loadSlider)
            .field("handTut", &I::handTut)
            .field("swipeImage", &I::swipeImage)
            .field("tutorialHand", &I::tutorialHand);
        // UIMalePick needs no such actions: its taps come through SetUpEvent and its swipe through
        // OnDragBegin and OnDragEnd.
        ui::SceneActions::add<I>("MouseDown", &I::MouseDown);
        ui::SceneActions::add<I>("MouseEnter", &I::MouseEnter);
        ui::SceneActions::add<I>("MouseUp", &I::MouseUp);
        ui::SceneActions::add<I>("CallCoroutineSwipeHint", &I::CallCoroutineSwipeHint);
        using M = UIMalePick;
        // cardsAwayY and handParked are fields here, while IntroManager has the matching values
        // fixed in its code.
        r.add<M>("UIMalePick")
            .field("levelController", &M::levelController)
            .field("handAnim", &M::handAnim)
            .field("points", &M::points)
            .field("characterDatas", &M::characterDatas)
            .field("introChoosing", &M::introChoosing)
            .field("swipePlay", &M::swipePlay)
            .field("cardAnim", &M::cardAnim)
            .field("btnChooseSkins", &M::btnChooseSkins)
            .field("txtGuidance", &M::txtGuidance)
            .field("cardsAwayY", &M::cardsAwayY)
            .field("handParked", &M::handParked);
        return true;
    }();
    (void)once;
}

}  // namespace boot
