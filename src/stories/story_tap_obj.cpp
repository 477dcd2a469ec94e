/*
 * Plays a tap that moves an object into place, then optionally a choice whose picked object flies
 * to a second place. CallStart arms the first button, its click starts the flight, and
 * firstMoveEnded arms the choices if isStorySecondTapEnalbe is set. Progress is published through
 * isFirstTap and isSecondTap, each raised when its flight ends and not when the tap lands.
 */
#include "stories/story_tap_obj.h"

#include "dressing/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "stories/story_controller.h"
#include "stories/story_ports.h"
#include "stories/story_reach.h"
#include "ui/ui_button.h"

namespace stories {

namespace {
constexpr float kMoveSeconds = 2;
constexpr float kPulse = 0.95f;
constexpr float kPulseSeconds = 1;
}  // namespace

void StoryTapObj::CallStart() {
    ui::UIButton* first = tapObj1.get();
    if (!first) return;
    const platform::Handle<StoryTapObj> self(this);
    first->SetUpEvent([self] {
        if (StoryTapObj* tap = self.get()) tap->OnClickShowDialog();
    });
    if (platform::Object* hand = storyHintHand()) hand->setParent(&first->object(), true);
}

void StoryTapObj::OnClickShowDialog() {
    platform::Object* moving = firstObjMove.get();
    if (!moving) return;
    // One tap moves it; a second tap while it flies would start the flight again.
    if (ui::UIButton* first = tapObj1.get()) first->ClickEvent.removeCodeActions();
    moving->setParent(movePosition.get(), true);
    if (platform::Object* hand = storyHintHand()) engine().destroy(*hand);
    const platform::Handle<StoryTapObj> self(this);
    engine().tweens().localMove(*moving, platform::Vec3{}, kMoveSeconds).onComplete([self] {
        if (StoryTapObj* tap = self.get()) tap->firstMoveEnded();
    });
}

void StoryTapObj::firstMoveEnded() {
    isFirstTap = true;
    // The first button is hung on the made-up character after its flight, so it follows her from
    // then on.
    if (isCharacParent)
        if (const StoryLevel* level = storyLevel())
            if (dressing::CharacterController* madeUp = level->madeUpCharacter(); madeUp && tapObj1)
                tapObj1->object().setParent(&madeUp->object(), true);
    if (!isStorySecondTapEnalbe) return;
    for (std::size_t i = 0; i < chooseObjs.size(); ++i) {
        ui::UIButton* choice = chooseObjs[i].get();
        if (!choice) continue;
        // Loops without end; OnClickSecondTime kills these tweens once a choice is made.
        engine()
            .tweens()
            .punchScale(choice->object(), platform::Vec3{kPulse, kPulse, kPulse}, kPulseSeconds, 1, 1)
            .setLoops(-1);
        const platform::Handle<StoryTapObj> self(this);
        // The index is captured by value and pairs the two lists: chooseObjs[2] moves objMoves[2].
        // Empty entries are skipped without shifting the later ones.
        choice->SetUpEvent([self, i] {
            if (StoryTapObj* tap = self.get()) tap->OnClickSecondTime(int(i));
        });
    }
}

void StoryTapObj::OnClickSecondTime(int _id) {
    // The first choice wins: the other buttons stay armed, but their clicks return here.
    if (isClickDone) return;
    isClickDone = true;
    if (_id < 0 || std::size_t(_id) >= chooseObjs.size()) return;
    // The choices stop pulsing. Only this piece's own tweens: the bubble's typing, the hints and the
    // hand go on.
    for (const platform::Handle<ui::UIButton>& choice : chooseObjs)
        if (ui::UIButton* c = choice.get()) engine().tweens().kill(c->object());
    // objMoves may be shorter than chooseObjs. With three choices and two movers, choice 2 has no
    // object, so nothing flies and isSecondTap stays false.
    platform::Object* chosen = std::size_t(_id) < objMoves.size() ? objMoves[std::size_t(_id)].get() : nullptr;
    platform::Object* target = movePosition2.get();
    if (!chosen || !target) return;
    engine().tweens().kill(*chosen);
    // A killed pulse can leave the scale part way, so it is put back to full size before the
    // flight.
    chosen->setLocalScale(platform::Vec3::one());
    chosen->setParent(target, true);
    const platform::Handle<StoryTapObj> self(this);
    // A world-space move to where the target stands now; the position is read once, at the start.
    engine().tweens().move(*chosen, target->position(), kMoveSeconds).onComplete([self] {
        if (StoryTapObj* tap = self.get()) tap->isSecondTap = true;
    });
}

}  // namespace stories
