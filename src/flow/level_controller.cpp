/*
 * Carries one level from dressing through an optional make-up step to its story and the win.
 * CallStart builds both stages and opens the book, NextMakeUp moves the heroine's look across, and
 * NextStoryStage hands her over to a chain of tweens that ends in StoryStageStory. That routine
 * plays the steps and sends the picture to the diary, whose arrival calls GameController::DoWin.
 * typeGame on the GameController decides which heroine is used and whether the book may turn.
 * Delays run as routines of the level, while tween callbacks check a handle first because the
 * level may be gone by then.
 */
#include "flow/level_controller.h"
#include "audio/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "flow/book_controller.h"
#include "flow/game_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "makeup/ui_makeup.h"
#include "platform/services/analytics.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"
#include "stories/story_change_scene.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "stories/sub_char_male_story.h"
#include "stories/sub_character_story.h"
#include "ui/tutorial_hints.h"
#include "ui/ui_game_play.h"

namespace flow {

namespace {

// The level's waits are real-time delayed calls; as routines of the level they end with it.
platform::Routine afterRealSeconds(double seconds, std::function<void()> then) {
    // Both parameters are taken by value, so they live in the coroutine's frame through the wait.
    // A reference to the caller's lambda would be dangling by the time it is called.
    co_await platform::waitRealSeconds(seconds);
    then();
}

// May be null in a scene without a GameController, so callers test it before use.
GameController* game() {
    return GameController::Instance.get();
}

// A page is authored as the right-hand page; shown on the left it sits mirrored across the spine,
// so any page can take either side of the spread.
void placeOnSide(platform::Object& page, bool left) {
    // Works from the absolute value, so placing a page again on the same side does not flip it: x
    // of 300 or -300 gives -300 on the left and 300 on the right.
    platform::Vec2 at = page.anchoredPosition();
    at.x = left ? -std::abs(at.x) : std::abs(at.x);
    page.setAnchoredPosition(at);
}

// The first T on `o` or below it.
template <class T>
T* componentOn(platform::Object* o) {
    // Null for a null object or when nothing is found, so callers can pass an unset stage straight
    // in.
    if (!o) return nullptr;
    std::vector<T*> found;
    o->getComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

void LevelController::OnStart() {
    // Uses the saved level counter, not the id in levelInfo: a counter of 3 logs "start_level_3".
    platform::Analytics::current().logEvent("start_level_" + std::to_string(core::Module::currentLevel()));
}

// The entry point once the level object exists; GameController::LoadLevel must have filled its
// `level` first, since the record is copied from there. A level marked isUseLocal branches off at
// once. The others get both stages up front, so the later steps only have to show, hide and link
// them.
void LevelController::CallStart() {
    if (isUseLocal) {
        CallStartWithLocal();
        return;
    }
    core::GameManager* manager = core::GameManager::Instance.get();
    if (manager && !manager->SavedCharacterData.characterData.empty())
        levelCharData = manager->SavedCharacterData.characterData.front();
    else
        platform::logError("LevelController: no heroine look saved; the level starts from the default look");
    GameController* g = game();
    if (g) levelInfo = g->level;
    levelSteps = levelInfo.levelSteps;

    if (g && g->stepChangeCloth && g->stepChangeCloth->root())
        stgChangeCloth = &engine().instantiate(*g->stepChangeCloth->root(), transLevelStep.get());
    if (g && g->stepMakeUp && g->stepMakeUp->root())
        stgMakeUp = &engine().instantiate(*g->stepMakeUp->root(), transLevelStep.get());

    // The dressing stage brings its own character, which replaces an authored characterController.
    // It is dressed in the saved look before the book opens.
    changeClothCtrl = componentOn<dressing::ChangeClothCtrl>(stgChangeCloth.get());
    if (changeClothCtrl) characterController = changeClothCtrl->charac;
    if (dressing::CharacterController* character = characterController.get())
        character->CallStart(levelCharData);
    else
        platform::logError("LevelController: the dressing stage has no character");

    if (!levelSteps.empty() && levelSteps.front().levelType == core::LevelType::ChangeCloth)
        StepChangeCloth();
    // Set after StepChangeCloth without undoing anything, because that method's work waits at
    // least 0.1 seconds. The block is lifted in buildPages, when the first two pages are shown.
    blockLevel = true;
    core::Module::isAction(true);
}

// The start for a level that is already laid out: nothing is instantiated, and transLevelStep
// itself is searched for the dressing stage. The level makes itself current first, since the
// answers GameController gives through its ports depend on it.
void LevelController::CallStartWithLocal() {
    GameController* g = game();
    if (g) g->currentLevel = this;
    // A local level that authors no record of its own plays the catalogue's: its pages and steps.
    if (g && levelInfo.id.empty()) levelInfo = g->level;
    levelSteps = levelInfo.levelSteps;
    // Her own dressing stage, placed in the level beside whoever the level starts with, shows her
    // as the player made her.
    core::GameManager* manager = core::GameManager::Instance.get();
    if (manager && !manager->SavedCharacterData.characterData.empty())
        levelCharData = manager->SavedCharacterData.characterData.front();
    changeClothCtrl = componentOn<dressing::ChangeClothCtrl>(transLevelStep.get());
    // When the stage's character is the very one the level starts with, she is left alone here.
    // Just a second, separate heroine is given the saved look.
    if (dressing::ChangeClothCtrl* stage = changeClothCtrl.get())
        if (dressing::CharacterController* her = stage->charac.get(); her && her != characterController.get())
            her->CallStart(levelCharData);
    core::Module::isAction(true);
}

// Opens the book straight in transLevelStep, which then stands in as the dressing stage, so the
// later code that hides stgChangeCloth hides this one. Here bookController is redirected to the
// clone, unlike in StepChangeCloth, where the link is kept and book() finds the clone through
// bookParent.
void LevelController::CallStartAfterSelectMale() {
    if (GameController* g = game()) g->currentLevel = this;
    stgChangeCloth = transLevelStep;
    if (BookController* linked = bookController.get()) {
        platform::Object& clone = engine().instantiate(linked->object(), transLevelStep.get());
        clone.setActive(true);
        bookParent = &clone;
        bookController = clone.getComponent<BookController>();
    }
    startRoutine(afterRealSeconds(0.1, [this] {
        if (BookController* b = bookController.get()) b->CallStartLocal();
    }));
}

void LevelController::StepChangeCloth() {
    if (GameController* g = game()) g->typeGame = core::TYPE_GAME::CLOTH;
    startRoutine(afterRealSeconds(0.1, [this] {
        BookController* linked = bookController.get();
        if (!linked) {
            platform::logError("LevelController: no book linked");
            return;
        }
        platform::Object& clone = engine().instantiate(linked->object(), stgChangeCloth.get());
        clone.setActive(true);
        // bookParent must be set before the book starts: book() looks for the clone there, and
        // buildPages hangs the pages from it.
        bookParent = &clone;
        startRoutine(afterRealSeconds(0.25, [this] {
            if (BookController* b = book()) b->CallStart();
        }));
    }));
}

// Swaps the dressing stage for the make-up stage. The look is copied first, then the dressed
// figure grows toward the make-up framing, and at the end of that move she is hidden and the
// make-up stage takes her place. Setting typeGame to MAKEUP also stops SwipePage from turning the
// book.
void LevelController::NextMakeUp() {
    platform::setActive(stgChangeCloth, false);
    // A drop that the dressing stage was running has just ended with it; the hand must not stay
    // blocked by it.
    if (makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get()) hand->CleanUpCurrentDraggingItem();
    platform::Object* stageRoot = stgMakeUp.get();
    // The make-up controller is expected on the first child of the stage, not on its root.
    platform::Object* first = stageRoot ? stageRoot->child(0) : nullptr;
    makeupCtrl = first ? first->getComponent<makeup::MakeupCtrl>() : nullptr;
    makeup::MakeupCtrl* step = makeupCtrl.get();
    dressing::CharacterController* dressed = characterController.get();
    if (!step || !step->m_Character || !dressed) {
        platform::logError("LevelController: the level has no make-up stage to go on to");
        return;
    }
    m_UIMakeup = step->m_UIMakeup;
    dressing::CharacterController& madeUp = *step->m_Character;
    // Has to come before GetDataFromChangeCloth, which dresses the make-up character from this
    // very data.
    madeUp.characterData = dressed->SaveToCharacter();
    // The body is an Image, so the skeleton table in GetDataFromChangeCloth does not cover it and
    // its sprite is copied here.
    if (platform::Image* body = madeUp.slot_body.get())
        if (const platform::Image* dressedBody = dressed->slot_body.get()) body->sprite = dressedBody->sprite;
    platform::Object& figure = dressed->object();
    // The dressing stage is already inactive, and a child of it would stay hidden. Under the level
    // she can be seen while she grows.
    figure.setParent(&object(), true);
    if (GameController* g = game()) g->typeGame = core::TYPE_GAME::MAKEUP;
    GetDataFromChangeCloth();
    if (ui::UIGamePlay* display = ui::UIController::gamePlay()) display->OnClose();

    // She grows into the make-up stage's framing: her face ends where the make-up character's is.
    const float targetY = madeUp.object().position().y;
    engine().tweens().scale(figure, kZoomScale, kZoomSeconds);
    // The callback holds handles because the level or the figure may be destroyed before the tween
    // ends; a lost level makes it do nothing.
    const platform::Handle<LevelController> self(this);
    const platform::Handle<platform::Object> moved(&figure);
    engine().tweens().moveY(figure, targetY, kZoomSeconds).onComplete([self, moved] {
        if (!self) return;
        platform::setActive(moved, false);
        platform::setActive(self->stgChangeCloth, false);
        platform::setActive(self->stgMakeUp, true);
    });
}

// Makes the make-up character look like the dressed one in two passes: first the skeleton assets
// slot by slot, then the clothes from her characterData, which NextMakeUp has just filled. If
// either character is missing, nothing is copied.
void LevelController::GetDataFromChangeCloth() {
    makeup::MakeupCtrl* step = makeupCtrl.get();
    dressing::CharacterController* from = characterController.get();
    dressing::CharacterController* to = step ? step->m_Character.get() : nullptr;
    if (!from || !to) return;
    using View = platform::Handle<platform::SkeletonView> dressing::CharacterController::*;
    // A table of member pointers, so that one loop can copy the same slot from one character to
    // the other. A new skeleton slot that should survive the change of stage needs an entry here.
    static constexpr View kViews[] = {
        &dressing::CharacterController::slot_Hair_Under, &dressing::CharacterController::slot_Hair_Top,
        &dressing::CharacterController::slot_Eyes,       &dressing::CharacterController::slot_Pupil,
        &dressing::CharacterController::slot_Mouth,      &dressing::CharacterController::slot_Earings,
        &dressing::CharacterController::slot_Neck_Lace,  &dressing::CharacterController::face_Dirty,
        &dressing::CharacterController::slot_Mascara,    &dressing::CharacterController::slot_Contouring,
        &dressing::CharacterController::slot_Dress,      &dressing::CharacterController::slot_DressUnder,
        &dressing::CharacterController::slot_Coat,       &dressing::CharacterController::slot_CoatUnder,
        &dressing::CharacterController::slot_Skirt,      &dressing::CharacterController::slot_Shirt,
        &dressing::CharacterController::slot_Shoes,
    };
    for (View view : kViews) {
        // A slot missing on either character is skipped, and the target keeps whatever asset it
        // had.
        const platform::SkeletonView* source = (from->*view).get();
        platform::SkeletonView* target = (to->*view).get();
        if (source && target) target->asset = source->asset;
    }
    for (const core::ClothData& cloth : to->characterData.clothDatas) to->ChangeCharacterCloth(cloth);
}

void LevelController::CallStartMakeUp() {
    // m_UIMakeup is linked in NextMakeUp; before that this does nothing unless the link was set
    // elsewhere.
    if (makeup::UIMakeUp* display = m_UIMakeup.get()) display->object().setActive(true);
}

// Leads from the last working step to the story. It picks the heroine by typeGame, saves her look,
// lifts her out of her stage and passes her to the hand, whose callback begins the move into the
// picture. isWin is set at the very start: DoLose has no effect from here on, and StoryStageStory
// needs it at its end to send the picture to the diary.
platform::Routine LevelController::NextStoryStage() {
    isWin = true;
    platform::setActive(storyStage, true);
    GameController* g = game();
    const core::TYPE_GAME path = g ? g->typeGame : core::TYPE_GAME::BASE;
    makeup::MakeupCtrl* makeupStep = makeupCtrl.get();
    dressing::CharacterController* heroine = path == core::TYPE_GAME::CLOTH ? dressedHeroine()
                                             : path == core::TYPE_GAME::MAKEUP && makeupStep
                                                 ? makeupStep->m_Character.get()
                                                 : nullptr;
    // Whoever copies her in the story (the friend dressed alike) copies her as she is now, from
    // whichever step led here.
    if (heroine) levelCharData = heroine->SaveToCharacter();
    // The story controller is looked up when the delay ends, not captured now. The friend is
    // started before she is made alike, and copying the heroine relies on levelCharData having
    // been refreshed just above.
    startRoutine(afterRealSeconds(kSubCharactersAfter, [this] {
        stories::StoryController* story = storyController.get();
        if (!story) return;
        if (stories::SubCharacterStory* friendGirl = story->subCharacterStory.get()) {
            friendGirl->CallStart();
            friendGirl->SetAlikeMainChar();
        }
        if (stories::SubCharMaleStory* partner = story->subCharMaleStory.get()) partner->CallStart();
    }));

    // Neither step led here, or its character is missing, so there is nobody to carry. The story
    // figures scheduled above still start.
    if (!heroine) co_return;
    if (path == core::TYPE_GAME::CLOTH) {
        // Moved out of the dressing stage, which is switched off a few lines further on and would
        // hide her with it.
        heroine->object().setParent(&object(), true);
        sortAbove(heroine->object());
        // `g` cannot be null here: without a controller `path` is BASE, and this branch needs
        // CLOTH.
        g->SetLevelParentTransform();
    } else {
        heroine->object().setParent(&makeupStep->object(), true);
        sortAbove(heroine->object());
    }
    // A frame passes before she is used again, so she is kept by handle and the routine ends if
    // she was destroyed in between.
    const platform::Handle<dressing::CharacterController> carried(heroine);
    co_await platform::nextFrame();
    if (!carried) co_return;

    platform::Object& figure = carried->object();
    if (path == core::TYPE_GAME::CLOTH) {
        if (ui::UIGamePlay* display = ui::UIController::gamePlay()) display->OnClose();
        platform::setActive(stgChangeCloth, false);
        engine().tweens().scale(figure, kCarriedScale, 1);
    } else {
        // The made-up figure stays under her own step's object, so the make-up interface alone is
        // hidden, not the stage. She is also moved to a height of her own, which the dressed
        // figure does not need.
        if (makeup::UIMakeUp* display = m_UIMakeup.get()) display->object().setActive(false);
        engine().tweens().scale(figure, kCarriedScale, 1);
        engine().tweens().moveY(figure, kMadeUpCarriedY, 1);
    }
    makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
    const bool dressingPath = path == core::TYPE_GAME::CLOTH;
    // Handed to the hand as what to do once it has picked her up. Without a hand it is called
    // directly, so the story still goes ahead.
    auto intoTheStory = [this, carried, dressingPath] { carryIntoStory(carried, dressingPath); };
    if (hand)
        startRoutine(hand->Action_PickChar(&figure, this, intoTheStory));
    else
        intoTheStory();
}

// The hand holds her: the level zooms in on her, the story picture slides in and takes her in,
// then the view settles on the picture and the story begins. Each stage goes on from the end of the
// tween before it.
void LevelController::carryIntoStory(platform::Handle<dressing::CharacterController> heroine, bool dressingPath) {
    // Raises the level to y 960, half the band's 1920, and starts the zoom from that tween's
    // onStart, so the two run side by side for a second. The end of the zoom calls enterPicture.
    const platform::Handle<LevelController> self(this);
    engine().tweens().moveY(object(), GameController::kLevelBandHeight / 2, 1).onStart([self, heroine, dressingPath] {
        if (!self) return;
        self->engine().tweens().scale(self->object(), kStoryZoom, 1).onComplete([self, heroine, dressingPath] {
            if (self) self->enterPicture(heroine, dressingPath);
        });
    });
}

// The figure needs 3 seconds to reach the origin of char1Pos and the picture 4 seconds to slide
// in, so she has landed before the picture stops. Her landing removes the sort layer that
// sortAbove gave her; the picture's arrival drives the next stage.
void LevelController::enterPicture(platform::Handle<dressing::CharacterController> heroine, bool dressingPath) {
    auto& tweens = engine().tweens();
    if (dressing::CharacterController* her = heroine.get()) {
        platform::Object& figure = her->object();
        if (platform::Object* place = char1Pos.get()) figure.setParent(place, true);
        // Both take their own size on the picture: the made-up one too, so the face just made up
        // reads in the story.
        tweens.scale(figure, 1, 1);
        tweens.localMove(figure, platform::Vec3{}, 3).onComplete([heroine] {
            if (dressing::CharacterController* h = heroine.get())
                if (auto* layer = h->object().getComponent<platform::SortLayer>()) h->engine().destroy(*layer);
        });
    }
    // With no picture to wait for, the story starts at once. isMovingHand is cleared here because
    // settleOnPicture, which does it otherwise, is not reached.
    platform::Object* stage = storyStage.get();
    if (!stage) {
        isMovingHand = false;
        beginStory();
        return;
    }
    const platform::Handle<LevelController> self(this);
    tweens.moveX(*stage, kStoryEntryX, 4).onComplete([self, dressingPath] {
        if (self) self->settleOnPicture(dressingPath);
    });
}

// Brings the view back to normal size over 2 seconds and then begins the story. Counting 1 second
// of zoom and 4 of sliding, the story starts about 7 seconds after carryIntoStory.
void LevelController::settleOnPicture(bool dressingPath) {
    platform::Object* stage = storyStage.get();
    if (!stage) return;
    auto& tweens = engine().tweens();
    const float half = GameController::kLevelBandHeight / 2;
    // The dressed heroine's level rests lower than 960 by kDressedStoryDrop, while the made-up
    // one's rests at 960 exactly.
    tweens.moveY(object(), dressingPath ? half - kDressedStoryDrop : half, 2);
    tweens.scale(object(), 1, 2);
    if (platform::Object* place = storyMovePos.get()) tweens.moveX(*stage, place->position().x, 2);
    isMovingHand = false;
    const platform::Handle<LevelController> self(this);
    // The picture's x and y are driven by separate tweens of equal length. The y tween is the one
    // that goes on to the story, because it is started even when storyMovePos is not set.
    tweens.localMoveY(*stage, 0, 2).onComplete([self] {
        if (self) self->beginStory();
    });
}

// The authored extras are switched on and attached to the heroine, so that they follow her through
// the story. Without a heroine they are shown where they stand.
void LevelController::beginStory() {
    audio::playMusicFor(audio::MusicPlace::Story);
    dressing::CharacterController* her = heroineInStory();
    for (const platform::Handle<platform::Object>& shown : showStoryObjs)
        if (platform::Object* o = shown.get()) {
            o->setActive(true);
            if (her) o->setParent(&her->object(), true);
        }
    startRoutine(StoryStageStory());
}

// Prefers the character of the dressing stage: in a local level characterController can be someone
// else whom the level starts with.
dressing::CharacterController* LevelController::dressedHeroine() const {
    if (const dressing::ChangeClothCtrl* stage = changeClothCtrl.get())
        if (dressing::CharacterController* her = stage->charac.get()) return her;
    return characterController.get();
}

// In the make-up step the dressed figure has been hidden by NextMakeUp, so the story's heroine is
// the make-up character. In the other cases it is the dressed one.
dressing::CharacterController* LevelController::heroineInStory() const {
    if (const GameController* g = game(); g && g->typeGame == core::TYPE_GAME::MAKEUP)
        if (makeup::MakeupCtrl* step = makeupCtrl.get()) return step->m_Character.get();
    return dressedHeroine();
}

// Lifts a figure over the interface while she is carried. An existing layer is reused, so calling
// this twice adds no second one.
void LevelController::sortAbove(platform::Object& figure) {
    platform::SortLayer* layer = figure.getComponent<platform::SortLayer>();
    if (!layer) layer = &figure.addComponent<platform::SortLayer>();
    layer->order = kCarriedSortOrder;
}

// Plays the story steps in order as one routine. Each step waits for time, a tap or a scene piece,
// and the waits on a piece also end when that piece is gone, so its loss cannot hold the story.
// After the last step the picture flies to the diary, provided isWin is set.
platform::Routine LevelController::StoryStageStory() {
    using core::StoryType;
    stories::StoryController* story = storyController.get();
    if (!story) {
        // A level drawn without a story stage is still won.
        platform::logWarning("LevelController: level " + levelInfo.id + " has no story stage");
        if (GameController* g = game(); g && isWin) g->DoWin();
        co_return;
    }
    // The stage is kept by handle because it can be destroyed during a wait. The helpers below
    // capture that handle, not the raw pointer.
    const platform::Handle<stories::StoryController> stage(story);
    auto bubble = [this, stage](std::size_t i) {
        if (stories::StoryController* s = stage.get(); s && i < s->storySteps.size())
            s->ShowBubbleDialog(levelInfo.id, s->storySteps[i].storyDesc);
    };
    auto pause = [] { return platform::waitSeconds(kStepPause); };
    // The list may be replaced while a step waits (a sub-story hands over to another level), so
    // every read goes through the stage and checks the index.
    auto timeShow = [stage](std::size_t i) {
        const stories::StoryController* s = stage.get();
        return s && i < s->storySteps.size() ? double(s->storySteps[i].timeShow) : 0.0;
    };
    // The size is read again on every pass, so steps added during a wait are played and a list
    // that became shorter ends the loop.
    for (std::size_t i = 0; stage && i < stage->storySteps.size(); ++i) {
        // Published for GameController::onLastStoryPicture, which compares it with the last index.
        storyStepIndex = int(i);
        const StoryType type = stage->storySteps[i].storyType;
        switch (type) {
            case StoryType::None:
            case StoryType::SubCharMale:
            case StoryType::SubCharFemale:
                // These types have no scene of their own in this loop and just hold the story for
                // the usual pause.
                co_await pause();
                break;
            case StoryType::ShowDialog: {
                bubble(i);
                // The line stays up for the step's own timeShow plus the common pause: a timeShow
                // of 2 holds it for 2 seconds and kStepPause.
                co_await platform::waitSeconds(timeShow(i));
                co_await pause();
                break;
            }
            case StoryType::TapBG:
                if (!stage->tapBtn) {
                    // Nothing to tap: waiting would hold the story for good.
                    platform::logWarning("story: level " + levelInfo.id + " step " + std::to_string(i) +
                                         " waits for a tap on the picture, but the stage has no tap area; going on");
                    co_await pause();
                    break;
                }
                stage->ShowDialogAfterTap();
                platform::setActive(stage->handTut, true);
                // The wait also ends when the stage is destroyed; bubble then shows nothing and
                // the loop condition stops the story.
                co_await platform::waitUntil([stage] { return !stage || stage->isTap; });
                bubble(i);
                co_await pause();
                break;
            case StoryType::TapToObj: {
                // Takes one tap, or two when the piece asks for a second. The piece gets a handle
                // of its own, since it can vanish while the stage remains, and the step's line is
                // read again from the list after each tap.
                stories::StoryTapObj* tap = stage->storyTapObj.get();
                if (!tap) {
                    co_await pause();
                    break;
                }
                const platform::Handle<stories::StoryTapObj> piece(tap);
                tap->CallStart();
                platform::setActive(stage->handTut, true);
                co_await platform::waitUntil([piece] { return !piece || piece->isFirstTap; });
                bubble(i);
                if (piece && piece->isStorySecondTapEnalbe) {
                    co_await platform::waitUntil([piece] { return !piece || piece->isSecondTap; });
                    bubble(i);
                }
                co_await pause();
                break;
            }
            case StoryType::NextStoryScene: {
                stories::StoryChangeScene* change = stage->storyChangeScene.get();
                makeup::MakeupCtrl* step = makeupCtrl.get();
                dressing::CharacterController* madeUp = step ? step->m_Character.get() : nullptr;
                // The change of scene moves the made-up character, so a level without a make-up
                // step just pauses here.
                if (!change || !madeUp) {
                    co_await pause();
                    break;
                }
                const platform::Handle<stories::StoryChangeScene> piece(change);
                change->CallStart();
                // Attached to her new place first, then moved to its local origin, so she glides
                // over from where she stands. The partner, if there is one, goes the same way, and
                // the piece's own isDoneChangeScene decides when the story continues.
                madeUp->object().setParent(change->char1Pos.get(), true);
                engine().tweens().localMove(madeUp->object(), platform::Vec3{}, 3);
                if (platform::Object* partner = change->maleChar.get()) {
                    partner->setParent(change->male1Pos.get(), true);
                    engine().tweens().localMove(*partner, platform::Vec3{}, 3);
                }
                co_await platform::waitUntil([piece] { return !piece || piece->isDoneChangeScene; });
                bubble(i);
                co_await platform::waitSeconds(timeShow(i));
                co_await pause();
                break;
            }
            case StoryType::SubStory1:
            case StoryType::SubStory2: {
                // Without its moment the step still speaks its line.
                if (stories::SubStory* moment =
                        (type == StoryType::SubStory1 ? stage->subStory : stage->subStory2).get()) {
                    const platform::Handle<stories::SubStory> piece(moment);
                    moment->StartStory();
                    co_await platform::waitUntil([piece] { return !piece || piece->isStepDone; });
                }
                bubble(i);
                co_await platform::waitSeconds(timeShow(i));
                co_await pause();
                break;
            }
        }
    }
    if (!stage) co_return;
    // One past the last step: from now on onLastStoryPicture answers false.
    storyStepIndex = int(stage->storySteps.size());
    // A story that is not marked as won stops here, with no flight to the diary and no popup.
    if (!isWin) co_return;
    flyToDiary(*stage);
    co_await platform::nextFrame();
}

// The story picture flies to its place in the diary; its arrival wins the level.
void LevelController::flyToDiary(stories::StoryController& story) {
    // The level's own position is the fallback target, so the flight still ends, and still wins
    // the level, when the interface offers no place for it.
    platform::Vec3 anchor = object().position();
    if (ui::UIController* root = ui::UIController::Instance.get())
        if (platform::Object* place = root->storyMovePos.get()) anchor = place->position();
    const platform::Camera* camera = engine().mainCamera();
    // With no main camera the screen counts as a phone: no rescaling and no extra rise at the
    // target.
    const bool tablet = camera && camera->aspect() >= kTabletAspect;
    auto& tweens = engine().tweens();
    platform::Object& picture = story.object();
    if (tablet) tweens.scale(picture, kTabletStoryScale, 1);
    // The win hangs on this tween's completion. The callback captures nothing and looks the
    // controller up when it runs, so it does not depend on this level still being there.
    tweens.move(picture, tablet ? anchor + platform::Vec3{0, kTabletStoryRise, 0} : anchor, 1).onComplete([] {
        if (GameController* g = game()) g->DoWin();
    });
}

// Sets the flag alone. The sound, the state change and the popup belong to GameController::DoWin.
void LevelController::Win() {
    if (!isWin) isWin = true;
}

void LevelController::Lose() {
    if (!isLose) isLose = true;
}

// Needs the block lifted, at least two pages and the first page on show. During the half second
// that buildPages waits, the pages exist but are inactive, so the book does not count as open yet.
bool LevelController::bookIsOpen() const {
    return !blockLevel && pages.size() >= 2 && pages[0] && pages[0]->activeInHierarchy();
}

// The clone under bookParent is the book the player sees; the authored link is a fallback for when
// no clone carries the component.
BookController* LevelController::book() const {
    if (platform::Object* clone = bookParent.get())
        if (BookController* b = clone->getComponent<BookController>()) return b;
    return bookController.get();
}

void LevelController::CallBookController() {
    buildPages(false);
}

// Differs from CallBookController in two ways: the level is blocked at once, and the loaded
// level's story steps are not appended.
void LevelController::CallBookwithLocal() {
    buildPages(true);
}

// Clones the pages under the open book, all hidden, and half a second later shows the first two as
// a spread. bookParent must already point at the book. Empty page references are skipped, so the
// number of pages can be smaller than the record's list, and it is this smaller number that the
// check for two pages uses.
void LevelController::buildPages(bool local) {
    for (const auto& page : levelInfo.pageControllers) {
        if (!page || !page->root()) continue;
        platform::Object& clone = engine().instantiate(*page->root(), bookParent.get());
        clone.setActive(false);
        pages.push_back(&clone);
    }
    // CallStart has already blocked a loaded level, but the local starts do not, so the block for
    // them is set here until the pages appear.
    if (local) blockLevel = true;
    startRoutine(afterRealSeconds(0.5, [this] {
        blockLevel = false;
        if (pages.size() < 2) {
            platform::logError("LevelController: the book needs at least two pages, the level has " +
                               std::to_string(pages.size()));
            return;
        }
        placeOnSide(*pages[0], true);
        placeOnSide(*pages[1], false);
        platform::setActive(pages[0], true);
        platform::setActive(pages[1], true);
        BookController* b = book();
        PageController* left = pages[0]->getComponent<PageController>();
        PageController* right = pages[1]->getComponent<PageController>();
        if (b && left) ChangeTextThemeBookLeft(*left, *b);
        if (b && right) ChangeTextThemeBookRight(*right, *b);
        // The tutorial is given the first cell of the left page to point at; a left page without
        // cells gets no hint.
        if (left && !left->listClothPages.empty())
            if (platform::Object* cell = left->listClothPages.front().get())
                ui::TutorialHints::ofScene().bookOpened(*cell);
    }));
    lvlScale = object().localScale();
    if (GameController* g = game()) g->typeGame = core::TYPE_GAME::CLOTH;
    if (ui::UIGamePlay* display = ui::UIController::gamePlay()) display->ShowRemindText();
    // A local level (a partner pick) carries its own story steps, and a level embedded in a story
    // is handed its steps by the story that starts it: appending the loaded level's steps as well
    // would play them twice.
    const GameController* g = game();
    // The object LoadLevel instantiated is the loaded level. An embedded one is a different
    // object, even while it is currentLevel.
    const bool loaded = !g || g->currentLevelPrefab.get() == &object();
    if (stories::StoryController* story = storyController.get(); story && !local && loaded) {
        const std::vector<core::StoryStep>& steps = g ? g->level.storySteps : levelInfo.storySteps;
        story->storySteps.insert(story->storySteps.end(), steps.begin(), steps.end());
    }
}

void LevelController::ChangeTextThemeBookLeft(const PageController& _page, BookController& _book) {
    // An empty caption leaves the label's earlier text in place instead of blanking it. The
    // right-hand page follows the same rule.
    if (const std::string caption = shownCaption(_page.pageData.pageTheme); !caption.empty())
        if (platform::Text* label = _book.txtThemeLeft.get()) label->text = caption;
}

void LevelController::ChangeTextThemeBookRight(const PageController& _page, BookController& _book) {
    if (const std::string caption = shownCaption(_page.pageData.pageTheme); !caption.empty())
        if (platform::Text* label = _book.txtThemeRight.get()) label->text = caption;
}

// Turns the book by one spread. The current pair is hidden at once, the index moves on, and the
// new pair appears in two delayed steps timed to the book's animation. isAction stays true until
// the second step, at 0.7 seconds, and a hand that is dragging an item blocks the turn altogether.
void LevelController::ChangePage(bool swipeRight) {
    if (makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get(); hand && hand->isDraging()) return;
    ui::TutorialHints::ofScene().pageTurned();
    core::Module::isAction(true);
    if (pages.empty()) return;
    audio::playEffect(&audio::SoundManager::pageTurn);
    const int count = int(pages.size());
    // Gives null for an index outside the list, so hiding or showing the neighbour of a lone page
    // does nothing.
    auto page = [this, count](int i) -> platform::Object* {
        return i >= 0 && i < count ? pages[std::size_t(i)].get() : nullptr;
    };
    auto hide = [&](int i) {
        if (platform::Object* p = page(i)) p->setActive(false);
    };
    int i = currentPageIndex;
    hide(i);
    hide(i + 1);

    // The delayed steps read the index when they run, so overlapping turns end on the latest pair.
    auto show = [this, page](int offset, bool left) {
        platform::Object* p = page(currentPageIndex + offset);
        if (!p) return;
        placeOnSide(*p, left);
        p->setActive(true);
        BookController* b = book();
        PageController* pc = p->getComponent<PageController>();
        if (!b || !pc) return;
        left ? ChangeTextThemeBookLeft(*pc, *b) : ChangeTextThemeBookRight(*pc, *b);
    };
    auto hideTouchHint = [] { ui::TutorialHints::ofScene().touchDone(); };
    BookController* b = book();
    platform::SkeletonView* skel = b ? b->bookSkel.get() : nullptr;
    if (swipeRight) {
        i += 2;
        // Wraps past the last spread to the first. With 6 pages the left index goes 0, 2, 4, and
        // the next step, 6, exceeds 4 and becomes 0.
        if (i > count - 2) i = 0;
        i = std::clamp(i, 0, count - 1);
        currentPageIndex = i;
        if (skel) skel->setAnimation(0, "Mid_page", false);
        // The right page shows first, at 0.3 seconds, and the left at 0.7. Turning back reverses
        // this, so the side being uncovered is filled before the side the leaf lands on.
        startRoutine(afterRealSeconds(0.3, [show] { show(1, false); }));
        startRoutine(afterRealSeconds(0.7, [show, hideTouchHint] {
            show(0, true);
            hideTouchHint();
            core::Module::isAction(false);
        }));
    } else {
        i -= 2;
        // Wraps backwards from the first spread to the last: with 6 pages, 0 becomes -2 and then
        // 4.
        if (i < 0) i = count - 2;
        currentPageIndex = i;
        if (skel) skel->setAnimation(0, "Mid_page1", false);
        startRoutine(afterRealSeconds(0.3, [show, hideTouchHint] {
            show(0, true);
            hideTouchHint();
        }));
        startRoutine(afterRealSeconds(0.7, [show] {
            show(1, false);
            core::Module::isAction(false);
        }));
    }
}

// Remembers whether the press began on a clothing item, for a release that carries no pressed
// object. The start point is recorded for other presses, since an item's stroke is not a swipe of
// the book.
void LevelController::OnPointerPress(const platform::PointerEvent& e) {
    pressOnClothItem_ = e.hit && e.hit->layer() == kClothItemLayer;
    if (!pressOnClothItem_) startMousePos = platform::Vec3(e.position, 0);
}

void LevelController::OnPointerRelease(const platform::PointerEvent& e) {
    // A press on an item reads its own stroke (dressing::ItemPress).
    if (e.pressed ? e.pressed->layer() == kClothItemLayer : pressOnClothItem_) return;
    // Positive when the pointer moved left: from 500 to 300 gives 200 and turns forward, from 300
    // to 500 gives -200 and turns back. A difference within half a unit counts as a tap and turns
    // nothing; vertical movement is ignored.
    const float d = startMousePos.x - e.position.x;
    if (d > 0.5f)
        SwipePage(true);
    else if (d < -0.5f)
        SwipePage(false);
}

// The common gate for swipes, both from OnPointerRelease and from GameController::pageSwiped.
void LevelController::SwipePage(bool swipeRight) {
    // The book turns only in the dressing step; the make-up kit has swipes of its own.
    if (const GameController* g = game(); g && g->typeGame == core::TYPE_GAME::MAKEUP) return;
    ChangePage(swipeRight);
}

}  // namespace flow
