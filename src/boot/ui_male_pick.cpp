/*
 * Leads the player through the partner choice: tap a card, swipe it, and the level starts with
 * that partner. A tap goes through OnClickSetSkin to cardSettled, which enables the drag;
 * OnDragEnd disables it again and, after a delay, handOver starts the level and switches this
 * object off. isClickBtn and isSwipeEnable keep a step from running twice, and skinId carries the
 * card from tap to handOver. The game-play display stays hidden meanwhile.
 */
#include "boot/ui_male_pick.h"

#include "audio/vibration_controller.h"
#include "core/game_manager.h"
#include "dressing/character_controller.h"
#include "flow/level_controller.h"
#include "platform/time/ease.h"
#include "platform/scene/engine.h"
#include "platform/content/localization.h"
#include "platform/util/log.h"
#include "ui/ui_button.h"
#include "ui/ui_game_play.h"

namespace boot {

namespace {
void showGamePlay(bool shown) {
    if (ui::UIGamePlay* display = ui::UIController::gamePlay()) display->object().setActive(shown);
}
}  // namespace

void UIMalePick::OnStart() {
    for (std::size_t i = 0; i < btnChooseSkins.size(); ++i)
        if (ui::UIButton* card = btnChooseSkins[i].get())
            card->SetUpEvent([self = platform::Handle<UIMalePick>(this), i] {
                if (self) self->OnClickSetSkin(int(i));
            });
    showGamePlay(false);
    MoveHand();
    guidance("tap_to_choose");
}

// Brings the display back even if the object is switched off before a partner is chosen.
void UIMalePick::OnDeactivate() {
    showGamePlay(true);
}

void UIMalePick::guidance(const char* key) {
    platform::Localization* texts = platform::Localization::current();
    if (!texts) return;
    texts->lookup(kTable, key, [label = txtGuidance](const std::string& text) {
        if (platform::Text* t = label.get()) t->text = text;
    });
}

void UIMalePick::MoveHand() {
    platform::SkeletonView* hand = handAnim.get();
    // The round below uses points 0 to 2, so with one of them absent the hand stays where it is.
    if (!hand || points.size() < 3 || !points[0] || !points[1] || !points[2]) return;
    platform::Object& node = hand->object();
    node.setPosition(points[0]->position());
    platform::Tweens& tweens = engine().tweens();
    // Out to the far card and back, resting at each: four seconds a round.
    moveHand = tweens.sequence();
    // Starting at point 0, the order 1, 2, 1, 0 ends where it began, so the restart shows no jump.
    // Four legs of a rest and a move make eight steps of kStep, half a second each.
    for (std::size_t i : {1u, 2u, 1u, 0u})
        moveHand.appendInterval(kStep).append(
            tweens.moveX(node, points[i]->position().x, kStep).setEase(platform::Ease::Linear));
    moveHand.setLoops(-1, platform::LoopType::Restart);
}

void UIMalePick::SetAnim(const std::string& _name) {
    if (platform::SkeletonView* hand = handAnim.get()) hand->setAnimation(0, _name, false);
}

void UIMalePick::OnClickSetSkin(int _id) {
    if (isClickBtn) return;
    audio::VibrationController::VibratePeek();
    platform::Tweens& tweens = engine().tweens();
    for (std::size_t i = 0; i < btnChooseSkins.size(); ++i) {
        ui::UIButton* card = btnChooseSkins[i].get();
        if (!card) continue;
        if (int(i) != _id) {
            tweens.moveY(card->object(), cardsAwayY, 1);
            continue;
        }
        skinId = _id;
        // The round loops without end and moves the same x, so it must be killed before the hand
        // is sent to the card.
        moveHand.kill();
        if (platform::SkeletonView* hand = handAnim.get(); hand && std::size_t(skinId) < points.size() && points[skinId])
            tweens.moveX(hand->object(), points[skinId]->position().x, kToCard);
        SetAnim("Pick");
        card->object().setActive(true);
        tweens.delayedCall(kStep, [self = platform::Handle<UIMalePick>(this)] {
            if (self) self->cardSettled();
        });
        // Chosen at the tap: his look is saved now, whatever happens after.
        core::GameManager* manager = core::GameManager::Instance.get();
        // maleData is replaced, not appended to. An index with no look saves nothing, and the pick
        // still goes on.
        if (manager && std::size_t(skinId) < characterDatas.size()) {
            manager->SavedCharacterData.maleData = characterDatas[skinId];
            manager->SavedCharacterData.SaveData();
        }
    }
    isClickBtn = true;
}

// The swipe opens only after the card has slid to local x 0, or at once if the card is gone.
// Animation names count from 1, so skinId 0 plays "Idle1".
void UIMalePick::cardSettled() {
    if (platform::SkeletonView* hand = handAnim.get()) {
        hand->object().setActive(false);
        hand->object().setPosition(handParked);
    }
    auto settled = [self = platform::Handle<UIMalePick>(this)] {
        if (!self) return;
        self->guidance("swipe_down");
        platform::setActive(self->introChoosing, false);
        platform::setActive(self->swipePlay, true);
        if (platform::SkeletonView* card = self->cardAnim.get())
            card->setAnimation(0, "Idle" + std::to_string(self->skinId + 1), false);
        self->isSwipeEnable = true;
    };
    ui::UIButton* card = std::size_t(skinId) < btnChooseSkins.size() ? btnChooseSkins[skinId].get() : nullptr;
    if (card)
        engine().tweens().localMoveX(card->object(), 0, kStep).onComplete(settled);
    else
        settled();
}

void UIMalePick::OnDragBegin(const platform::PointerEvent& e) {
    if (isSwipeEnable) startPos = e.position;
}

void UIMalePick::OnDragEnd(const platform::PointerEvent& e) {
    if (!isSwipeEnable) return;
    endPos = e.position;
    // The straight distance decides, whatever the direction. A drag too short leaves isSwipeEnable
    // set, so another can follow.
    if (platform::distance(startPos, endPos) <= kSwipePixels) return;
    audio::VibrationController::VibratePeek();
    if (platform::SkeletonView* card = cardAnim.get())
        card->setAnimation(0, "Action" + std::to_string(skinId + 1), false);
    isSwipeEnable = false;
    // The delay leaves the card's action on screen before handOver hides swipePlay.
    engine().tweens().delayedCall(kRevealSeconds, [self = platform::Handle<UIMalePick>(this)] {
        if (self) self->handOver();
    });
}

// The partner is activated and given his look before the level is told to go on. Without a level
// only an error is logged, and the display and this object are still switched over.
void UIMalePick::handOver() {
    platform::setActive(swipePlay, false);
    flow::LevelController* level = levelController.get();
    if (!level) {
        platform::logError("UIMalePick: no level to start");
    } else {
        if (dressing::CharacterController* partner = level->characterController.get()) {
            partner->object().setActive(true);
            if (std::size_t(skinId) < characterDatas.size()) partner->CallStart(characterDatas[skinId]);
        }
        level->CallStartAfterSelectMale();
    }
    showGamePlay(true);
    object().setActive(false);
}

}  // namespace boot
