/*
 * Plays the game by pointer and records what it did and what went wrong. play() runs the intro and
 * then level after level; the steps are routines that find a target on the screen, have Finger
 * make a gesture, wait, often under a Deadline, and compare the game's state with what they read
 * before. Steps that went wrong go to `failures`, other news to `moves`. Since awaiting lets the
 * game run on, objects needed afterwards are often looked up again or held by Handle. tried_,
 * claimed and nextLevelStarted carry results between the routines.
 */
#include "app/player_bot.h"

#include "app/deadline.h"

#include <algorithm>
#include <array>

#include "boot/intro_manager.h"
#include "boot/ui_male_pick.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "flow/book_controller.h"
#include "flow/game_controller.h"
#include "flow/level_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/makeup_tools.h"
#include "makeup/ui_makeup.h"
#include "platform/scene/engine.h"
#include "platform/scene/events.h"
#include "platform/util/log.h"
#include "platform/scene/widgets.h"
#include "ui/diary_box.h"
#include "ui/photo_camera.h"
#include "ui/ui_game_play.h"
#include "ui/win_popup.h"

namespace app {

using dressing::ClothSlot;
using dressing::SlotAnim;
using platform::Vec2;
using Cloth = core::CharacterCloth;

namespace {

// The order the bot likes to dress in: separates first, so a later dress has something to replace.
constexpr std::array kPreferred{Cloth::Shirt,   Cloth::Skirt, Cloth::Shoes, Cloth::Necklace,
                                Cloth::Earings, Cloth::Coat,  Cloth::Hair,  Cloth::Dress};

// Null until a GameController exists and has a level. The helpers below pass that on as false,
// null or an empty list, so wait conditions may call them while a scene is loading.
flow::LevelController* level() {
    flow::GameController* game = flow::GameController::Instance.get();
    return game ? game->currentLevel.get() : nullptr;
}

// The character the book dresses.
dressing::CharacterController* character() {
    flow::LevelController* lv = level();
    return lv ? lv->dressedHeroine() : nullptr;
}

bool bookOpen() {
    flow::LevelController* lv = level();
    return lv && lv->bookIsOpen();
}

// The diary is on the screen with its buttons: between levels, once an entry is written.
bool diaryShown() {
    ui::UIController* root = ui::UIController::Instance.get();
    ui::WinPopUp* popup = ui::UIController::win();
    return root && root->nextBtn && root->nextBtn->object().activeInHierarchy() && !(popup && popup->isOpen()) &&
           !(root->uIGamePlay && root->uIGamePlay->object().activeSelf());
}

// Items on the pages shown now.
std::vector<ClothSlot*> shownItems() {
    std::vector<ClothSlot*> items;
    flow::LevelController* lv = level();
    if (!lv) return items;
    for (const auto& page : lv->pages) {
        if (!page || !page->activeInHierarchy()) continue;
        page->getComponentsInChildren(items);
    }
    return items;
}

// The first T in the active scene, or null.
template <class T>
T* inScene() {
    platform::Scene& scene = platform::Engine::current().activeScene();
    std::vector<T*> found;
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (platform::Object* root = scene.root(i)) root->getComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

// The place in kPreferred, lower being sooner: Shirt is 0, Dress 7. A type not listed gets 8,
// since find returns the end, and so comes last.
int rank(Cloth type) {
    auto it = std::find(kPreferred.begin(), kPreferred.end(), type);
    return int(it - kPreferred.begin());
}

}  // namespace

void PlayerBot::note(std::string move) {
    platform::logInfo("bot: " + move);
    moves.push_back(std::move(move));
}

void PlayerBot::fail(std::string what) {
    platform::logError("bot: " + what);
    failures.push_back(std::move(what));
}

void PlayerBot::OnStart() {
    finger_ = object().getComponent<Finger>();
    if (!finger_) finger_ = &object().addComponent<Finger>();
    // From the boot scene on into the play scene.
    engine().keepAcrossScenes(object());
    startRoutine(play());
}

// Returns at once when the active scene has no IntroManager, as when a run begins in the play
// scene. If the cards never show, the tap and swipe are skipped, and the wait for GameController
// still decides whether the intro worked.
platform::Routine PlayerBot::intro() {
    const platform::Handle<boot::IntroManager> boot(inScene<boot::IntroManager>());
    if (!boot) co_return;
    note("waiting for the loading bar");
    Deadline loading = within(20);
    // Ends on the cards, on the deadline or on the manager going away: a Handle reads as null once
    // its object is destroyed, hence the !boot tests after the waits.
    co_await platform::waitUntil([&] {
        return loading.passed() || !boot || (boot->container && boot->container->activeInHierarchy());
    });
    if (boot && boot->container && boot->container->activeInHierarchy() && !boot->btnChooseSkins.empty() &&
        boot->btnChooseSkins.front()) {
        co_await platform::waitRealSeconds(0.5);
        co_await finger_->startRoutine(finger_->tap(platform::localToScreen(*boot->btnChooseSkins.front())));
        note("chose the first heroine");
        Deadline settling = within(4);
        co_await platform::waitUntil([&] { return settling.passed() || !boot || boot->isSwipeEnable; });
        if (!boot || !boot->isSwipeEnable) {
            fail("the chosen card did not settle");
            co_return;
        }
        // The position is read again now that the card has settled, because the choice may have
        // moved it. Screen y grows downwards, so +360 drags the card down.
        const Vec2 from = platform::localToScreen(*boot->btnChooseSkins.front());
        co_await finger_->startRoutine(finger_->drag(from, from + Vec2{0, 360}, 12));
        note("swiped the card down");
        if (boot && boot->isSwipeEnable) fail("the swipe was not taken");
    }
    Deadline leaving = within(20);
    co_await platform::waitUntil([&] { return leaving.passed() || flow::GameController::Instance; });
    if (!flow::GameController::Instance) fail("the play scene did not open");
}

// Does nothing on a level without a partner choice: the wait ends early once the book is open, and
// finding no usable UIMalePick is not counted as a failure. Otherwise it taps the first card,
// waits for it to settle and drags it 300 pixels down, much as intro() does with the heroine.
platform::Routine PlayerBot::partnerPick() {
    Deadline starting = within(3);
    co_await platform::waitUntil([&] { return starting.passed() || bookOpen() || inScene<boot::UIMalePick>(); });
    const platform::Handle<boot::UIMalePick> pick(inScene<boot::UIMalePick>());
    if (!pick || !pick->isActiveAndEnabled() || pick->btnChooseSkins.empty() || !pick->btnChooseSkins.front())
        co_return;
    co_await platform::waitRealSeconds(0.5);
    co_await finger_->startRoutine(finger_->tap(platform::localToScreen(pick->btnChooseSkins.front()->object())));
    note("chose the first partner");
    Deadline settling = within(4);
    co_await platform::waitUntil([&] { return settling.passed() || !pick || pick->isSwipeEnable; });
    if (!pick || !pick->isSwipeEnable) {
        fail("the partner's card did not settle");
        co_return;
    }
    const Vec2 from = platform::localToScreen(pick->cardAnim ? pick->cardAnim->object() : pick->object());
    co_await finger_->startRoutine(finger_->drag(from, from + Vec2{0, 300}, 12));
    note("swiped the partner's card");
}

// Looks at unlocked items whose type is not in tried_ and takes the lowest rank; on a tie the
// first one met stays, as the test is a strict less-than. With a shirt (0) and a dress (7) shown,
// the shirt goes first and the dress on the next call, once dress() has put Shirt in tried_.
ClothSlot* PlayerBot::pickItem() const {
    ClothSlot* best = nullptr;
    for (ClothSlot* item : shownItems()) {
        if (!item->isUnlockCloth) continue;
        const Cloth type = item->clothData.clothType;
        if (std::find(tried_.begin(), tried_.end(), type) != tried_.end()) continue;
        if (!best || rank(type) < rank(best->clothData.clothType)) best = item;
    }
    return best;
}

SlotAnim* PlayerBot::wornSlot() const {
    dressing::CharacterController* c = character();
    if (!c) return nullptr;
    for (const auto& slot : c->slotCloths)
        if (slot && slot->isEquiped() && slot->typeCloth != Cloth::Hair) return slot.get();
    return nullptr;
}

// The item's data is copied at the start, so the name can still be noted after the carry, whatever
// has become of the item. Its type goes into tried_ before anything is attempted: a type with no
// slot, or a drop that is not taken, is then not picked again until tried_ is cleared.
platform::Routine PlayerBot::dress(ClothSlot& item) {
    const core::ClothData data = item.clothData;
    tried_.push_back(data.clothType);
    dressing::CharacterController* c = character();
    SlotAnim* slot = nullptr;
    if (c)
        for (const auto& s : c->slotCloths)
            if (s && s->typeCloth == data.clothType) slot = s.get();
    if (!slot) {
        note("could not carry " + data.clothName);
        co_return;
    }
    // Carry it to the heroine; her slot takes it and the hand starts its drop.
    bool taken = false;
    // `taken` lives in this routine's frame, which is kept while it awaits, so the finger's
    // routine can set it.
    co_await finger_->startRoutine(finger_->carry(item.object(), platform::localToScreen(slot->object(), {0, -200}), taken));
    note((taken ? "dressed in " : "let go of ") + data.clothName);
}

platform::Routine PlayerBot::swipe(bool toNextPair) {
    flow::LevelController* lv = level();
    platform::Object* book = lv ? lv->bookParent.get() : nullptr;
    if (!book) co_return;
    const int before = lv->currentPageIndex;
    const platform::Handle<flow::LevelController> turned(lv);
    // The spine's foot holds no item, so the press is the level's own.
    const Vec2 from = platform::localToScreen(*book, {0, -330});
    const Vec2 to = from + Vec2{toNextPair ? -320.0f : 320.0f, 0};
    co_await finger_->startRoutine(finger_->swipe(from, to));
    note(toNextPair ? "turned to the next pages" : "turned back");
    // A book of two pages or fewer has no other pair to show, so there an unchanged index is no
    // failure.
    if (turned && turned->pages.size() > 2 && turned->currentPageIndex == before)
        fail("the swipe did not turn the page");
    else
        ++pageTurns;
}

// The name is read before the tap, while the slot still holds the garment. Finding no free spot is
// only noted; a slot that still reports itself equipped after the tap is a failure, and one that
// has gone away counts as taken off.
platform::Routine PlayerBot::takeOff(SlotAnim& slot) {
    // A player looks before tapping: the camera eases back after a carry, and a tap while it moves
    // may be released off the item.
    co_await platform::waitRealSeconds(1.0);
    // A spot where the slot's own picture is the topmost thing under the finger.
    const std::string name = slot.GetClothdata().clothName;
    Vec2 at;
    if (!Finger::spotOn(slot.object(), at)) {
        note("found no spot to take off " + name);
        co_return;
    }
    const platform::Handle<SlotAnim> tapped(&slot);
    co_await finger_->startRoutine(finger_->tap(at));
    co_await platform::waitRealSeconds(0.3);
    note("took off " + name);
    if (tapped && tapped->isEquiped())
        fail("the tap did not take off " + name);
    else
        ++takeOffs;
}

// The outer loop turns once per win. It ends when the reward could not be claimed, when this was
// the last level wanted, or when the next level did not start; `done` is set after each of these.
platform::Routine PlayerBot::play() {
    co_await startRoutine(intro());
    for (;;) {
        // A story may hand over to a level of its own, which is played from its dressing on.
        for (int level = 0; level < kMostLevelsInARow; ++level) {
            handedOver_ = false;
            co_await startRoutine(playLevel());
            if (!handedOver_) break;
            tried_.clear();
        }
        // The saved level moves on only when the reward is taken.
        const int played = core::Module::currentLevel();
        core::GameManager* catalogue = core::GameManager::Instance.get();
        const bool lastInCatalogue = !catalogue || played >= catalogue->levelCount();
        // A levelsToPlay of 0 sets no limit of its own. With 2, the first win gives 0 + 1 >= 2,
        // false, and the second 1 + 1 >= 2, true.
        const bool last = lastInCatalogue || (levelsToPlay > 0 && levelsWon + 1 >= levelsToPlay);
        finished = last;
        claimed = nextLevelStarted = false;
        // Passes the catalogue's end, not `last`: on reaching levelsToPlay the bot still goes on
        // into the next level, and only then stops.
        co_await startRoutine(afterTheWin(!lastInCatalogue));
        if (!claimed) break;
        ++levelsWon;
        if (last || !nextLevelStarted) break;
        tried_.clear();
    }
    finished = true;
    done = true;
}

// Plays one level from the book or the diary to its story: two items, a purchase if one can be
// afforded, a page turn, two more items, one taken off, then more until the score passes. The
// waits for the book have no deadline, so the routine stays there until one is shown.
platform::Routine PlayerBot::playLevel() {
    note("waiting for the book");
    co_await platform::waitUntil([] { return bookOpen() || diaryShown() || inScene<boot::UIMalePick>(); });
    if (!bookOpen() && !inScene<boot::UIMalePick>()) co_await startRoutine(fromTheDiary());
    // A level may begin with the choice of partner.
    co_await startRoutine(partnerPick());
    co_await platform::waitUntil([] { return bookOpen(); });
    // The cells hide what she wears a moment after their page opens.
    co_await platform::waitRealSeconds(0.3);

    auto dressNext = [this]() -> platform::RoutineHandle {
        ClothSlot* item = pickItem();
        return item ? startRoutine(dress(*item)) : platform::RoutineHandle{};
    };
    for (int i = 0; i < 2; ++i) co_await dressNext();

    // A coin-locked item on the open pages is bought when there are coins enough.
    for (ClothSlot* item : shownItems())
        if (item->clothData.unlock == core::UnlockCloth::LockCoin &&
            core::Module::cr_Coin() >= item->clothData.clothCoin) {
            // Name, balance and a Handle are taken before the wait, as the check afterwards needs
            // the old balance and the item may be gone by then. Bought means both unlocked and
            // fewer coins than before.
            const std::string name = item->clothData.clothName;
            const int coins = core::Module::cr_Coin();
            const platform::Handle<ClothSlot> bought(item);
            const Vec2 at = platform::localToScreen(item->object());
            co_await finger_->startRoutine(finger_->drag(at, at + Vec2{0, 40}, 4));
            co_await platform::waitRealSeconds(1.2);
            note("bought " + name + " with coins");
            if (!bought || !bought->isUnlockCloth || core::Module::cr_Coin() >= coins)
                fail("buying " + name + " did not unlock it for coins");
            else
                ++purchases;
            // One purchase is enough, and leaving here also keeps the loop off the item pointers
            // gathered before the waits.
            break;
        }

    co_await startRoutine(swipe(true));
    for (int i = 0; i < 2; ++i) co_await dressNext();

    if (SlotAnim* worn = wornSlot()) co_await startRoutine(takeOff(*worn));

    // Dress on until the outfit is good enough, turning pages when these are used up.
    for (int tries = 0; tries < 6; ++tries) {
        dressing::CharacterController* c = character();
        if (c && c->scoreChangeCloth() >= ui::UIGamePlay::kScoreToPass) break;
        // Nothing is left to pick on these pages, so tried_ is emptied and the types count again
        // on the next ones. The turn uses up one of the six tries, so an outfit that never reaches
        // kScoreToPass can't keep the bot here.
        if (!pickItem()) {
            tried_.clear();
            co_await startRoutine(swipe(true));
            continue;
        }
        co_await dressNext();
    }

    Deadline unlocking = within(4);
    co_await platform::waitUntil([&] {
        ui::UIGamePlay* d = ui::UIController::gamePlay();
        return unlocking.passed() || (d && d->winBtn && d->winBtn->enabled());
    });
    ui::UIGamePlay* d = ui::UIController::gamePlay();
    if (d && d->winBtn && d->winBtn->enabled()) {
        co_await startRoutine(takePhoto());
        // The outfit may have moved on meanwhile (an item settling back in the book): the button
        // locks and unlocks again.
        Deadline again = within(4);
        co_await platform::waitUntil([&] {
            ui::UIGamePlay* shown = ui::UIController::gamePlay();
            return again.passed() || (shown && shown->winBtn && shown->winBtn->enabled());
        });
        d = ui::UIController::gamePlay();
    }
    if (d && d->winBtn && d->winBtn->enabled()) {
        co_await finger_->startRoutine(finger_->tap(platform::localToScreen(d->winBtn->object())));
        note("pressed next");
    } else {
        note("the next button did not unlock");
    }
    flow::LevelController* lv = level();
    // Two steps mean that make-up follows the dressing; a level with any other count goes straight
    // to its story.
    if (lv && lv->levelSteps.size() == 2) co_await startRoutine(makeUp());
    co_await startRoutine(playStory());
}

// Taps the camera and waits for either counter to move. Saved and failed photos are added
// together, so with 1 saved and 0 failed before, a photo that could not be stored makes 2 and
// still counts as taken. If no button shows within a second, that is noted and the routine
// returns.
platform::Routine PlayerBot::takePhoto() {
    const platform::Handle<ui::PhotoCamera> camera(inScene<ui::PhotoCamera>());
    auto button = [&]() -> platform::Object* {
        ui::PhotoCamera* c = camera.get();
        ui::UIButton* b = c ? c->cameraBtn.get() : nullptr;
        return b && b->object().activeInHierarchy() ? &b->object() : nullptr;
    };
    Deadline showing = within(1);
    co_await platform::waitUntil([&] { return showing.passed() || button(); });
    if (!button()) co_return note("no camera button");
    const int before = camera->photosSaved() + camera->photosFailed();
    co_await finger_->startRoutine(finger_->tap(platform::localToScreen(*button())));
    Deadline taking = within(5);
    co_await platform::waitUntil([&] {
        return taking.passed() || !camera || camera->photosSaved() + camera->photosFailed() > before;
    });
    if (!camera || camera->photosSaved() + camera->photosFailed() == before) co_return fail("the photo was not taken");
    // A photo the device could not keep is the device's to say (the toast); play goes on.
    note(camera->photosFailed() > 0 && camera->photosSaved() == 0 ? "a photo, not saved" : "took a photo");
    co_await platform::waitRealSeconds(0.3);
}

// Used both when a level is waited for with the diary on the screen and after a win. The new level
// counts as started only when a book or partner choice is shown and level() is no longer the one
// held in `won`, since the old level's book alone could pass the first test.
platform::Routine PlayerBot::fromTheDiary() {
    ui::UIController* root = ui::UIController::Instance.get();
    if (!root || !root->nextBtn) co_return;
    // The book settles before a player taps.
    co_await platform::waitRealSeconds(0.5);
    // Read before the tap; after a win the taken reward has already moved the saved level on, so
    // this is the level about to start.
    const int number = core::Module::currentLevel();
    // A won level stays until the next one is loaded over it.
    const platform::Handle<flow::LevelController> won(level());
    auto started = [&] { return (bookOpen() || inScene<boot::UIMalePick>()) && level() != won.get(); };
    co_await finger_->startRoutine(finger_->tap(platform::localToScreen(root->nextBtn->object())));
    Deadline loading = within(10);
    co_await platform::waitUntil([&] { return loading.passed() || started(); });
    if (!started()) {
        fail("the diary's next button did not start level " + std::to_string(number));
        co_return;
    }
    note("started level " + std::to_string(number) + " from the diary");
}

// Reports through two flags that play() has cleared: `claimed` once the coins arrive, and
// nextLevelStarted once another level is on the screen. Returning early leaves the flags not yet
// reached false, and play() then stops. No win popup within 120 seconds is noted, not failed.
platform::Routine PlayerBot::afterTheWin(bool playOn) {
    // The story plays out before the win; it takes its time.
    Deadline story = within(120);
    co_await platform::waitUntil([&] {
        ui::WinPopUp* popup = ui::UIController::win();
        return story.passed() || (popup && popup->isOpen());
    });
    ui::WinPopUp* popup = ui::UIController::win();
    if (!popup || !popup->isOpen()) {
        note("no win popup came");
        co_return;
    }
    co_await platform::waitRealSeconds(0.5);
    const int coins = core::Module::cr_Coin();
    const int won = core::Module::currentLevel();
    popup = ui::UIController::win();
    if (!popup || !popup->noTksBtn) co_return;
    co_await finger_->startRoutine(finger_->tap(platform::localToScreen(popup->noTksBtn->object())));
    note("took the reward of level " + std::to_string(won));
    // Past level 1 an interstitial may play first; the coins come when it closes.
    Deadline paying = within(10);
    co_await platform::waitUntil(
        [&] { return paying.passed() || core::Module::cr_Coin() == coins + ui::WinPopUp::kReward; });
    // The sum must match exactly: from 100 coins only 100 + kReward passes, so a larger or smaller
    // payment is a failure too.
    if (core::Module::cr_Coin() != coins + ui::WinPopUp::kReward) {
        fail("the reward was not saved when taken");
        co_return;
    }
    claimed = true;

    Deadline writing = within(60);
    co_await platform::waitUntil([&] { return writing.passed() || diaryShown(); });
    if (!diaryShown()) {
        fail("the diary did not write level " + std::to_string(won) + "'s entry");
        co_return;
    }
    note("the diary wrote level " + std::to_string(won) + "'s entry");
    if (!playOn) co_return;  // the catalogue's last: the diary offers it again, to no end
    // An even level's page turns to the next spread first.
    co_await platform::waitRealSeconds(won % 2 == 0 ? 8.0 : 0.5);
    const platform::Handle<flow::LevelController> before(level());
    co_await startRoutine(fromTheDiary());
    // `before` reads as null once the won level is destroyed, and an open level then differs from
    // it.
    nextLevelStarted = (bookOpen() || inScene<boot::UIMalePick>()) && level() != before.get();
}

namespace {

makeup::MakeupCtrl* makeupStep() {
    return makeup::MakeupCtrl::running();
}

makeup::UIMakeUp* makeupDisplay() {
    makeup::MakeupCtrl* step = makeupStep();
    return step ? step->m_UIMakeup.get() : nullptr;
}

dressing::CharacterController* madeUpFace() {
    makeup::MakeupCtrl* step = makeupStep();
    return step ? step->m_Character.get() : nullptr;
}

// Where the tools are brought. With no face to be found it falls back to a fixed point, x 540
// being the middle of the default 1080-wide screen.
Vec2 faceOnScreen() {
    dressing::CharacterController* c = madeUpFace();
    const platform::Object* face = c ? c->contentFace.get() : nullptr;
    return face ? platform::localToScreen(*face) : Vec2{540, 760};
}

// The first object below `root` carrying a T.
template <class T>
T* first(platform::Object* root) {
    std::vector<T*> found;
    if (root) root->getComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

// The kit page shown now.
platform::Object* openPage() {
    makeup::UIMakeUp* d = makeupDisplay();
    if (!d) return nullptr;
    for (const auto& page : d->pageMakeups)
        if (page && page->object().activeInHierarchy()) return &page->object();
    return nullptr;
}

int makeupScore() {
    dressing::CharacterController* c = madeUpFace();
    return c ? c->scoreMakeUpWin() : 0;
}

}  // namespace

// The word picks the button: cream means btnCream, and anything else btnClean. It is made a
// std::string for the test because == on two char pointers would compare addresses. What is
// dragged is the SlotClean found under that button.
platform::Routine PlayerBot::clean(const char* tool) {
    makeup::UIMakeUp* d = makeupDisplay();
    ui::UIButton* shelf = d ? (std::string(tool) == "cream" ? d->btnCream.get() : d->btnClean.get()) : nullptr;
    makeup::SlotClean* item = shelf ? first<makeup::SlotClean>(&shelf->object()) : nullptr;
    if (!item) {
        fail(std::string("found no ") + tool);
        co_return;
    }
    bool taken = false;
    co_await finger_->startRoutine(finger_->carry(item->object(), faceOnScreen(), taken));
    note(std::string(taken ? "put on the " : "let go of the ") + tool);
}

platform::Routine PlayerBot::turnKitPage() {
    makeup::UIMakeUp* d = makeupDisplay();
    platform::SkeletonView* kit = d ? d->animPage.get() : nullptr;
    if (!kit) co_return;
    const int before = d->idxPage;
    const platform::Handle<makeup::UIMakeUp> turned(d);
    // Below the page, on the case: the swipe is the kit's own.
    const Vec2 from = platform::localToScreen(kit->object(), {300, -290});
    co_await finger_->startRoutine(finger_->swipe(from, from + Vec2{-600, 0}));
    if (!turned || turned->idxPage == before) {
        fail("the swipe did not turn the kit's page");
        co_return;
    }
    ++kitTurns;
    note("turned the kit to page " + std::to_string(turned->idxPage + 1));
}

// Unlike a garment, make-up is tapped first and then led by a hand: the tap calls the hand,
// waitForHold tells whether it holds the tool, and lead takes it to the face. Success needs both
// `taken` and a higher score, so with a score of 2 before, a change that leaves it at 2 is a
// failure.
platform::Routine PlayerBot::apply(platform::Object& button, const char* what) {
    const int before = makeupScore();
    co_await finger_->startRoutine(finger_->tap(platform::localToScreen(button)));
    bool holding = false;
    co_await finger_->startRoutine(finger_->waitForHold(holding));
    if (!holding) {
        fail(std::string("the hand did not take the ") + what);
        co_return;
    }
    bool taken = false;
    co_await finger_->startRoutine(finger_->lead(faceOnScreen(), taken));
    note(std::string(taken ? "put on " : "could not put on ") + what);
    if (taken && makeupScore() > before)
        ++madeUp;
    else
        fail(std::string("her face did not take the ") + what);
}

// Walks the kit in page order: mascara, contour, lipstick, lenses, lashes, with one turn between
// each, four in all. The cream comes first and the kit is waited for after it; the sponge is tried
// while mascara is the only make-up put on. A failure in one step is recorded and the rest still
// run, except when the display never opens.
platform::Routine PlayerBot::makeUp() {
    note("waiting for the make-up step");
    Deadline opening = within(6);
    co_await platform::waitUntil([&] { return opening.passed() || makeupDisplay(); });
    if (!makeupDisplay()) {
        fail("the make-up step did not open");
        co_return;
    }
    co_await platform::waitRealSeconds(0.5);
    co_await startRoutine(clean("cream"));
    if (makeup::MakeupCtrl* step = makeupStep(); !step || !step->isUsedDirty) fail("the cream did not clean her face");
    // The kit slides in and opens; the level takes tools back only after the dirt has gone.
    Deadline kit = within(4);
    co_await platform::waitUntil([&] { return kit.passed() || openPage(); });
    co_await platform::waitRealSeconds(1.2);

    auto tapFirst = [](auto* component) -> platform::Object* { return component ? &component->object() : nullptr; };
    if (platform::Object* swatch = tapFirst(first<makeup::ColorMakeup>(openPage())))
        co_await startRoutine(apply(*swatch, "mascara"));
    // The sponge takes it all off again; then the mascara goes back on in another colour.
    co_await startRoutine(clean("sponge"));
    if (makeupScore() != 0) fail("the sponge left make-up on her face");
    std::vector<makeup::ColorMakeup*> swatches;
    if (platform::Object* page = openPage()) page->getComponentsInChildren(swatches);
    // The second swatch, as the first was used before the sponge; it takes a page with at least
    // two.
    if (swatches.size() > 1) co_await startRoutine(apply(swatches[1]->object(), "mascara"));

    co_await startRoutine(turnKitPage());
    // The pointers of the page before are dropped, so that index 2 below means the third swatch of
    // the page now open.
    swatches.clear();
    if (platform::Object* page = openPage()) page->getComponentsInChildren(swatches);
    if (swatches.size() > 2) co_await startRoutine(apply(swatches[2]->object(), "contour"));

    co_await startRoutine(turnKitPage());
    std::vector<makeup::BaseLip*> lipsticks;
    if (platform::Object* page = openPage()) page->getComponentsInChildren(lipsticks);
    if (lipsticks.size() > 1) co_await startRoutine(apply(lipsticks[1]->object(), "lipstick"));

    for (const char* what : {"lenses", "lashes"}) {
        co_await startRoutine(turnKitPage());
        std::vector<makeup::BaseLen*> stands;
        if (platform::Object* page = openPage()) page->getComponentsInChildren(stands);
        // Takes the last stand on the page. `what` only names it in the notes; the page turned to
        // decides what is applied.
        if (!stands.empty()) co_await startRoutine(apply(stands.back()->object(), what));
    }

    makeup::UIMakeUp* d = makeupDisplay();
    Deadline ticking = within(3);
    co_await platform::waitUntil([&] {
        makeup::UIMakeUp* shown = makeupDisplay();
        return ticking.passed() || (shown && shown->btnTickBox && shown->btnTickBox->object().activeInHierarchy());
    });
    d = makeupDisplay();
    if (d && d->btnTickBox && d->btnTickBox->object().activeInHierarchy()) {
        co_await finger_->startRoutine(finger_->tap(platform::localToScreen(d->btnTickBox->object())));
        note("pressed the tick");
    } else {
        fail("the tick did not show");
    }
}

}  // namespace app
