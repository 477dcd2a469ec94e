// The make-up step's display: the progress bar with its tick button, the kit of tool pages that
// slides in once the face is clean and turns its pages by swipes, and the step's hints. Also the
// kit's pages (one kind of tool each; the lipstick page raises its caps) and the swipe detector.
#pragma once

#include <cstdint>
#include <vector>

#include "core/enums.h"
#include "platform/scene/events.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/time/routine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"
#include "ui/tutorial_hints.h"
#include "ui/ui_button.h"

namespace makeup {

class BaseLip;
class SlotLipstick;

// A page of the kit: it offers one kind of tool, and tells the step so when it is shown.
class KitPage : public platform::Component {
public:
    core::TYPE_MAKEUP typeMakeup = core::TYPE_MAKEUP::NONE;

    virtual void OpenPage() {}
    virtual void ClosePage() {}

    void OnActivate() override;
    void OnDeactivate() override { ClosePage(); }
};

// A page with nothing more to do than offer its tools.
class MakeupPage : public platform::ComponentOf<MakeupPage, KitPage> {
public:
    const char* typeName() const override { return "MakeupPage"; }
};

class Page_Lipstick : public platform::ComponentOf<Page_Lipstick, KitPage> {
public:
    // The stand whose cap rises as an invitation when the page is opened by a turn.
    static constexpr std::size_t kInvitingStand = 2;

    std::vector<platform::Handle<BaseLip>> baseLips;
    std::vector<platform::Handle<SlotLipstick>> slotLipsticks;  // authored; not read

    void OpenPage() override;
    void ClosePage() override;

    void OnActivate() override;
    void OnDeactivate() override;
    const char* typeName() const override { return "Page_Lipstick"; }

private:
    std::uint64_t subscription_ = 0;
};

// Swipes over the kit: a drag longer than 100 screen units turns a page.
class SwipePage : public platform::ComponentOf<SwipePage>,
                  public platform::DragBeginHandler,
                  public platform::DragHandler,
                  public platform::DragEndHandler {
public:
    static constexpr float kMinSwipe = 100;

    platform::Listeners<> eventSwipeLeft, eventSwipeRight;
    platform::Vec2 startPos, endPos;

    void OnDragBegin(const platform::PointerEvent& e) override;
    void OnDrag(const platform::PointerEvent&) override {}
    void OnDragEnd(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "SwipePage"; }
};

class UIMakeUp : public platform::ComponentOf<UIMakeUp> {
public:
    // The progress from which the step may end.
    static constexpr int kScoreToPass = 3;
    static constexpr float kPageTurnSeconds = 0.333f;
    // How far off the kit waits before it slides in.
    static constexpr float kKitSlideSeconds = 0.5f;
    // The tick's shake when it is tapped with a tool in the hand.
    static constexpr float kRefusedShakeDegrees = 14, kRefusedShakeSeconds = 0.4f;

    platform::Handle<ui::UIButton> settingBtn;
    platform::Handle<ui::UIButton> btnCream, btnClean;
    platform::Handle<ui::UIButton> btnTickBox;
    platform::Handle<platform::Object> tickBox;
    platform::Handle<platform::Object> greenProgressLayer;
    platform::Handle<platform::Object> heartFullLayer;  // authored; not used
    platform::Handle<platform::Slider> sliderWin;
    platform::Handle<platform::Object> handTutMascara, handTutDrag, handTutSwipe, hintHoldToChoose;
    int idxPage = 0;
    std::vector<platform::Handle<KitPage>> pageMakeups;
    platform::Handle<platform::SkeletonView> animPage;
    platform::Handle<SwipePage> swipePage;
    platform::Handle<platform::Object> uIMakeUpKit;
    double timeStamp = 0;

    ui::TutorialHints hints() const;

    void CallStart();
    void Module_Event_EndProcess(int _value);
    void ShowMakeupKit();
    void CallSwipeHint();
    void Action_btnTickbox();
    void Action_NextPage();
    void Action_PrevPage();
    void OpenSetting();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnTick() override;
    const char* typeName() const override { return "UIMakeUp"; }

private:
    platform::Routine IOpenKit();
    platform::Routine ITurnPage(const char* animation);
    void layOut(float aspect);
    std::uint64_t subscription_ = 0;
    bool swipesBound_ = false;
};

}  // namespace makeup
