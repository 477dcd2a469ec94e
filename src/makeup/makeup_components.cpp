/*
 * Binds the names used in content to the hand and make-up component classes, and each listed field
 * name to the member that receives its value. Everything goes through the one shared component
 * registry, with one chained statement per component. Members left out of a chain are not bound
 * here, so other code has to set them. The strings are independent of the C++ identifiers, so
 * renaming a member leaves its content name unchanged, while editing a string breaks the match
 * with content that uses it.
 */
#include "makeup/makeup_components.h"

#include "dressing/character_controller.h"
#include "makeup/hand_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"

namespace makeup {

void registerMakeupComponents() {
    // The initialiser of a function-local static runs on the first call only, so calling this
    // function again adds nothing twice.
    static const bool once = [] {
        auto& r = platform::ComponentRegistry::instance();
        // Only the wiring is bound. Carry state such as objChild, objTarget and isBlock changes as
        // the hand works and has no content name here.
        r.add<HandCtrl>("HandCtrl")
            .field("baseTranform", &HandCtrl::baseTranform)
            .field("contentBase", &HandCtrl::contentBase)
            .field("pointSub", &HandCtrl::pointSub)
            .field("spineHander", &HandCtrl::spineHander)
            .field("contentPen", &HandCtrl::contentPen)
            .field("mainCamera", &HandCtrl::mainCamera)
            .field("handboundary", &HandCtrl::handboundary);
        // penDrag is not bound, and MakeupCtrl::pickPen does nothing until that handle has been
        // set.
        r.add<MakeupCtrl>("MakeupCtrl")
            .field("levelController", &MakeupCtrl::levelController)
            .field("m_Character", &MakeupCtrl::m_Character)
            .field("m_UIMakeup", &MakeupCtrl::m_UIMakeup)
            .field("typeMakeupCurrent", &MakeupCtrl::typeMakeupCurrent);
        r.add<UIMakeUp>("UIMakeUp")
            .field("settingBtn", &UIMakeUp::settingBtn)
            .field("btnCream", &UIMakeUp::btnCream)
            .field("btnClean", &UIMakeUp::btnClean)
            .field("btnTickBox", &UIMakeUp::btnTickBox)
            .field("tickBox", &UIMakeUp::tickBox)
            .field("greenProgressLayer", &UIMakeUp::greenProgressLayer)
            .field("heartFullLayer", &UIMakeUp::heartFullLayer)
            .field("sliderWin", &UIMakeUp::sliderWin)
            .field("handTutMascara", &UIMakeUp::handTutMascara)
            .field("handTutDrag", &UIMakeUp::handTutDrag)
            .field("handTutSwipe", &UIMakeUp::handTutSwipe)
            .field("hintHoldToChoose", &UIMakeUp::hintHoldToChoose)
            .field("pageMakeups", &UIMakeUp::pageMakeups)
            .field("animPage", &UIMakeUp::animPage)
            .field("swipePage", &UIMakeUp::swipePage)
            .field("uIMakeUpKit", &UIMakeUp::uIMakeUpKit);
        // typeMakeup is reached through KitPage, the class that both page kinds take it from, so
        // the same member pointer serves MakeupPage and Page_Lipstick.
        r.add<MakeupPage>("MakeupPage").field("typeMakeup", &KitPage::typeMakeup);
        r.add<Page_Lipstick>("Page_Lipstick")
            .field("typeMakeup", &KitPage::typeMakeup)
            .field("baseLips", &Page_Lipstick::baseLips)
            .field("slotLipsticks", &Page_Lipstick::slotLipsticks);
        // No fields are bound, but the name still has to be registered for content to refer to the
        // component.
        r.add<SwipePage>("SwipePage");
        // The content names the kind "cleanType": "type" names the component.
        r.add<SlotClean>("SlotClean").field("cleanType", &SlotClean::type).field("handTut", &SlotClean::handTut);
        r.add<PenDrag>("PenDrag");
        r.add<ColorMakeup>("ColorMakeup")
            .field("colorCode", &ColorMakeup::colorCode)
            .field("clothData", &ColorMakeup::clothData)
            .field("sprPen", &ColorMakeup::sprPen);
        r.add<SlotLipstick>("SlotLipstick").field("data", &SlotLipstick::data);
        r.add<SlotLen>("SlotLen").field("data", &SlotLen::data);
        r.add<BaseLip>("BaseLip")
            .field("lip_up", &BaseLip::lip_up)
            .field("lipDrag", &BaseLip::lipDrag)
            .field("boxCollider2D", &BaseLip::boxCollider2D);
        r.add<BaseLen>("BaseLen").field("itemDrag", &BaseLen::itemDrag).field("boxCollider2D", &BaseLen::boxCollider2D);
        r.add<BasePen>("BasePen");
        r.add<BaseEyelashes>("BaseEyelashes");
        // A separate component from HandCtrl despite the similar name; content must use the exact
        // string to get the right one.
        r.add<HandController>("HandController")
            .field("handAnim", &HandController::handAnim)
            .field("pickItemPos", &HandController::pickItemPos)
            .field("pickItemEndPos", &HandController::pickItemEndPos)
            .field("points", &HandController::points)
            .field("handTranform", &HandController::handTranform)
            .field("_animClick", &HandController::_animClick)
            .field("_animDrop", &HandController::_animDrop)
            .field("_animHold", &HandController::_animHold)
            .field("_animIdle", &HandController::_animIdle)
            .field("_animIdleFinger", &HandController::_animIdleFinger)
            .field("_animPickObject", &HandController::_animPickObject);
        // The value carries no result; it only gives the static something to hold.
        return true;
    }();
    (void)once;
}

}  // namespace makeup
