/*
 * Runs the play scene around one current level. LoadLevel copies the catalogue record into
 * `level`, clears the old clone, instantiates the new template and hands control to
 * LevelController::CallStart; DoWin later closes the play state and opens the popup. InitAwake
 * binds this object to the ports of the lower layers, and their queries look up currentLevel at
 * the moment of the call, with a fallback for when no level runs. typeGame tells which step is on,
 * and both this class and LevelController write to it.
 */
#include "flow/game_controller.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "flow/level_controller.h"
#include "makeup/hand_ctrl.h"
#include "makeup/makeup_ctrl.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"
#include "platform/scene/tween.h"
#include "services/bridge.h"
#include "stories/story_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_play.h"
#include "ui/win_popup.h"

namespace flow {

using platform::Vec2;
using platform::Vec3;

// A make-up scene gets an empty LevelController on a child object, so that queries going through
// currentLevel find one although no template was loaded. Otherwise the saved level is loaded here
// just when Module reports a first open.
void GameController::OnStart() {
    if (typeGame == core::TYPE_GAME::MAKEUP) {
        // A make-up scene set up by an author: a sequencer of no level, and nothing loaded.
        platform::Object& holder = engine().createObject("MakeupLevel", &object());
        currentLevel = &holder.addComponent<LevelController>();
        return;
    }
    if (core::Module::isFirstOpen()) LoadLevel(core::Module::currentLevel());
}

void GameController::LoadLevel(int _id) {
    core::GameManager* manager = core::GameManager::Instance.get();
    const core::LevelInfo* record = nullptr;
    if (manager)
        for (const core::LevelInfo& l : manager->levelInfos())
            if (l.level == _id) {
                record = &l;
                break;
            }
    // Nothing changes for a level the catalogue does not have: the running one stays.
    if (!record) {
        platform::logWarning("GameController: no level " + std::to_string(_id) + " in the catalogue");
        return;
    }
    // A copy, because the pages are read into it next and LevelController::CallStart takes its
    // record from here. It has to be filled before the new level starts.
    level = *record;
    // Its pages, read now: before the running level goes, so the pages both show stay loaded.
    if (platform::Resources* resources = platform::Resources::current(); resources && manager->levelsModel)
        manager->levelsModel->GetPageControllers(*resources, level);
    // Taken back under the controller before DestroyLevel runs: if it hung anywhere inside the old
    // level, it would be destroyed along with it.
    if (platform::Object* hand = pointHander.get()) {
        hand->setParent(&object(), true);
        hand->setLocalScale(Vec3::one());
    }
    currentLevelID = _id;
    currentState = core::GameState::Play;
    // The record's pathName is appended to the prefix as it is: a pathName of "7" gives
    // "Levels/Level_7".
    const std::string path = levelPath + record->pathName;
    DestroyLevel();

    platform::Resources* resources = platform::Resources::current();
    platform::ContentErrors errors;
    auto levelTemplate = resources ? resources->load<platform::Template>(path, &errors) : nullptr;
    for (const platform::ContentError& e : errors) platform::logError(e.describe());
    if (!levelTemplate || !levelTemplate->root()) {
        platform::logError("GameController: cannot load the level template " + path);
        return;
    }
    platform::Object& clone = engine().instantiate(*levelTemplate->root(), levelParent.get());
    currentLevelPrefab = &clone;
    // Looked up on the clone itself, so the template's root object must carry the LevelController.
    currentLevel = clone.getComponent<LevelController>();
    if (currentLevel) {
        // The previous level may have left the band stretched, since
        // LevelController::NextStoryStage calls SetLevelParentTransform on the dressing path. The
        // band must be back in its playing shape before the new level starts.
        ResetLevelParentTransform();
        currentLevel->CallStart();
    }
    audio::playMusicFor(audio::MusicPlace::Rooms);
    services::sendEventLoadLevel(currentLevelID);
}

// Works with no level loaded too. Unused resources are released last, once the clone is destroyed
// and both handles are cleared.
void GameController::DestroyLevel() {
    if (platform::Object* clone = currentLevelPrefab.get()) engine().destroy(*clone);
    currentLevelPrefab.reset();
    currentLevel.reset();
    if (platform::Resources* resources = platform::Resources::current()) resources->releaseUnused();
}

// Hangs the band from the top edge of its parent: full width, pivot at the top centre, and offsets
// from -1920 to 0, which make it 1920 units high whatever the parent's height.
void GameController::ResetLevelParentTransform() {
    platform::Object* band = levelParent.get();
    if (!band) return;
    band->setAnchors({0, 1}, {1, 1});
    band->setPivot({0.5f, 1});
    band->setOffsets({0, -kLevelBandHeight}, {0, 0});
}

// Stretches the band over its whole parent for the story. The pivot moves to the centre, so
// scaling then works from the middle instead of the top edge.
void GameController::SetLevelParentTransform() {
    platform::Object* band = levelParent.get();
    if (!band) return;
    band->setAnchors({0, 0}, {1, 1});
    band->setPivot({0.5f, 0.5f});
    band->setOffsets({0, 0}, {0, 0});
}

// Moves the saved counter on by one and stops it at the number of levels: with 12 levels, 11
// becomes 12 and 12 stays 12.
void GameController::NextLevelData() {
    const int count = core::GameManager::Instance ? core::GameManager::Instance->levelCount() : 0;
    int next = core::Module::currentLevel() + 1;
    if (next >= count) next = count;
    core::Module::currentLevel(next);
}

// The Menu state doubles as the guard against a second win: the first call sets it, and LoadLevel
// is what returns the state to Play. It is reached when the story picture lands in
// LevelController::flyToDiary.
void GameController::DoWin() {
    if (!currentLevel || currentState == core::GameState::Menu) return;
    currentState = core::GameState::Menu;
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) {
        sound->PlayAudioClip(sound->cameraShot);
        sound->PlayMusicFor(audio::MusicPlace::Diary);
    }
    platform::logInfo("GameController: level " + std::to_string(currentLevelID) + " won");
    currentLevel->isWin = true;
    if (ui::WinPopUp* popup = ui::UIController::win())
        popup->OnOpen();
    else
        platform::logWarning("GameController: no win popup in the scene");
}

// A level already marked as won or lost keeps its result. As NextStoryStage sets isWin on entry, a
// level that has reached its story can no longer be lost.
void GameController::DoLose() {
    LevelController* lv = currentLevel.get();
    if (!lv || currentState == core::GameState::Menu || lv->isLose || lv->isWin) return;
    lv->isLose = true;
    currentState = core::GameState::Menu;
}

float GameController::CurrentScreenAspect() const {
    const platform::Camera* camera = engine().mainCamera();
    return camera ? Round(camera->aspect(), 2) : 0;
}

// Scales, rounds and scales back: 1.7777 with two digits becomes 177.77, then 178, then 1.78. An
// exact half goes to the even side, so 0.125 gives 12.5, then 12, then 0.12.
float GameController::Round(float value, int digits) {
    const double scale = std::pow(10.0, digits);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return float(std::nearbyint(double(value) * scale) / scale);
}

// Starts pointSub at y -2000 and moves it to `pos` in 0.2 seconds, well within the 0.333 second
// wait before the hand changes from "Pick" to "Hold". The hand is looked up again after the wait
// because it may have gone meanwhile.
platform::Routine GameController::Action_SetPickChar(platform::Handle<platform::Object> pos) {
    if (platform::SkeletonView* hand = spineHander.get()) hand->setAnimation(0, "Pick", false);
    if (platform::Object* sub = pointSub.get(); sub && pos) {
        sub->setPosition({0, -2000, 0});
        engine().tweens().move(*sub, pos->position(), 0.2f);
    }
    co_await platform::waitSeconds(0.333);
    if (platform::SkeletonView* hand = spineHander.get()) hand->setAnimation(0, "Hold", true);
}


// What the layers below ask of the running level

void GameController::InitAwake() {
    // Until these bindings are made the lower layers cannot reach the running level through their
    // ports, so they belong in the awake phase, ahead of OnStart.
    dressing::LevelState::port.bind(*this);
    ui::PlayFlow::port.bind(*this);
    makeup::LevelBlock::port.bind(*this);
    stories::StoryLevel::port.bind(*this);
    ui::WonLevel::port.bind(*this);
    ui::PhotoScene::port.bind(*this);
}

// Compares against the index that StoryStageStory keeps: with four steps this is true at index 3.
// When the loop ends the index becomes 4, and the answer is false again.
bool GameController::onLastStoryPicture() const {
    const LevelController* lv = currentLevel.get();
    const stories::StoryController* story = lv ? lv->storyController.get() : nullptr;
    if (!story || story->storySteps.empty()) return false;
    return lv->storyStepIndex == int(story->storySteps.size()) - 1;
}

void GameController::stepAsideForPhoto(bool aside) {
    // The book and the hand: a scale of nothing hides them and leaves their routines running.
    std::vector<platform::Object*> pieces;
    // The book goes in before the hand on both calls, because the saved scales are matched to the
    // pieces by position alone.
    if (LevelController* lv = currentLevel.get())
        if (platform::Object* book = lv->bookParent.get()) pieces.push_back(book);
    if (makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get()) pieces.push_back(&hand->object());
    if (aside) {
        photoScales_.clear();
        for (platform::Object* o : pieces) {
            photoScales_.push_back(o->localScale());
            o->setLocalScale({0, 0, 0});
        }
        return;
    }
    // The scales saved by the earlier call are put back and then dropped. A call with true needs
    // its call with false before the next one, since a repeat would save the zero scales as the
    // originals.
    for (std::size_t i = 0; i < pieces.size() && i < photoScales_.size(); ++i) pieces[i]->setLocalScale(photoScales_[i]);
    photoScales_.clear();
}

const core::CharacterData* GameController::storyOutfit() const {
    const LevelController* lv = currentLevel.get();
    return lv ? &lv->levelCharData : nullptr;
}

platform::SkeletonView* GameController::storySkeleton() const {
    const LevelController* lv = currentLevel.get();
    return lv ? lv->storySkel.get() : nullptr;
}

stories::StoryController* GameController::storyStage() const {
    const LevelController* lv = currentLevel.get();
    return lv ? lv->storyController.get() : nullptr;
}

dressing::CharacterController* GameController::madeUpCharacter() const {
    const LevelController* lv = currentLevel.get();
    const makeup::MakeupCtrl* step = lv ? lv->makeupCtrl.get() : nullptr;
    return step ? step->m_Character.get() : nullptr;
}

makeup::HandCarry* GameController::storyCarry() {
    return currentLevel.get();
}

void GameController::setStoryWon() {
    if (LevelController* lv = currentLevel.get()) lv->isWin = true;
}

std::vector<core::StoryStep> GameController::startEmbeddedLevel(platform::Object& levelObject) {
    LevelController* nested = levelObject.getComponent<LevelController>();
    if (!nested) {
        platform::logWarning("GameController: '" + levelObject.name() + "' holds no level to start");
        return {};
    }
    levelObject.setActive(true);
    // It is the level that runs from now on: its book, its next button and its win.
    currentLevel = nested;
    if (ui::UIGamePlay* display = ui::UIController::gamePlay()) display->OnOpen();
    // CallStart comes before the steps are read, because a level without a record of its own fills
    // levelInfo there. currentLevelPrefab still names the outer level, which is how
    // LevelController::buildPages recognises an embedded one and leaves its steps to the caller.
    nested->CallStart();
    return nested->levelInfo.storySteps;
}

bool GameController::levelWon() const {
    const LevelController* lv = currentLevel.get();
    return lv && lv->isWin;
}

dressing::CharacterController* GameController::levelCharacter() const {
    const LevelController* lv = currentLevel.get();
    return lv ? lv->dressedHeroine() : nullptr;
}

void GameController::cellShown(dressing::SlotDrop& cell) {
    slotDrops.emplace_back(&cell);
}

// Erases by handle equality, so a cell that was listed twice loses both entries and one that was
// not listed changes nothing.
void GameController::cellHidden(dressing::SlotDrop& cell) {
    std::erase(slotDrops, platform::Handle<dressing::SlotDrop>(&cell));
}

void GameController::pageSwiped(bool swipeRight) {
    if (LevelController* lv = currentLevel.get()) lv->SwipePage(swipeRight);
}

// The returned routine is the story stage, or an empty one where there is nothing to wait for.
// With two steps NextMakeUp does its work at once, and the following call finds typeGame at MAKEUP
// and goes on to the story.
platform::Routine GameController::nextStage() {
    LevelController* lv = currentLevel.get();
    if (!lv) {
        platform::logWarning("GameController: no level is running to move on from");
        return {};
    }
    // From the make-up step, and from the dressing of a one-step level, the story stage follows.
    if (typeGame == core::TYPE_GAME::MAKEUP || lv->levelSteps.size() == 1) return lv->NextStoryStage();
    if (lv->levelSteps.size() == 2) lv->NextMakeUp();
    return {};
}

// Climbs from the figure through its parents until it meets the level's object. With no level
// running the figure counts as inside, so a scene without levels is not shut out.
bool GameController::inRunningLevel(const dressing::CharacterController& figure) const {
    const LevelController* lv = currentLevel.get();
    if (!lv) return true;
    for (const platform::Object* o = &figure.object(); o; o = o->parent())
        if (o == &lv->object()) return true;
    return false;
}

bool GameController::faceDirtUsed() const {
    const LevelController* lv = currentLevel.get();
    const makeup::MakeupCtrl* step = lv ? lv->makeupCtrl.get() : nullptr;
    return step && step->isUsedDirty;
}

bool GameController::levelBlocked() const {
    const LevelController* lv = currentLevel.get();
    return lv && lv->blockLevel;
}

void GameController::setLevelBlocked(bool blocked) {
    if (LevelController* lv = currentLevel.get()) lv->blockLevel = blocked;
}

void GameController::displayOpened() {
    if (makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get()) {
        hand->isFirstTimePickItem = false;
        hand->isRunFirstTime = true;
    }
}

void GameController::letGoOfCarriedItem() {
    if (makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get()) hand->CleanUpCurrentDraggingItem();
}

platform::Object* GameController::storyPicture() const {
    const LevelController* lv = currentLevel.get();
    return lv ? lv->storyStage.get() : nullptr;
}

platform::Routine GameController::handTakesStory() {
    LevelController* lv = currentLevel.get();
    makeup::HandCtrl* hand = makeup::HandCtrl::Instance.get();
    if (!lv || !hand) return {};
    // The hand holds the picture by its handle while it flies, and lets go when it has landed.
    return hand->Action_PickChar(lv->handMovePos, lv, {});
}

void GameController::storyLanded() {
    LevelController* lv = currentLevel.get();
    if (!lv) return;
    lv->isMovingHand = false;
    // The pictures were lifted over the interface for the story; in the book they sit in its order.
    auto dropSortLayer = [this](dressing::CharacterController* c) {
        // The layer is looked up afresh, so a figure that has already lost it, as happens in
        // LevelController::enterPicture, is simply passed over.
        if (!c) return;
        if (platform::SortLayer* layer = c->object().getComponent<platform::SortLayer>()) engine().destroy(*layer);
    };
    dropSortLayer(lv->characterController.get());
    if (makeup::MakeupCtrl* step = lv->makeupCtrl.get()) dropSortLayer(step->m_Character.get());
}

}  // namespace flow
