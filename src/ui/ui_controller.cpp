/*
 * Runs the diary, a book showing two levels at a time, and the way from it into a level and back.
 * shownLeft_ holds the left level of the open spread, and the pages, backgrounds, pictures and
 * page buttons are derived from it. Starting a level goes through playLevel, which may wait for
 * files before startLevel hands over to the PlayFlow port. After a win prepareSpread blanks the
 * spread, keepStoryPicture takes in the pictures, and ShowDiary_WinPopup writes the entry and
 * advances the saved level. isClickNext blocks a second press until ShowDiaryHUD clears it.
 */
#include "ui/ui_controller.h"
#include "audio/sound_manager.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/level_files.h"
#include "core/module.h"
#include "platform/services/analytics.h"
#include "platform/scene/camera.h"
#include "platform/device/device_services.h"
#include "platform/device/frame_grab.h"
#include "platform/render/screen_boxes.h"
#include "platform/scene/tween.h"
#include "platform/save/settings_store.h"
#include "platform/util/content_error.h"
#include "platform/content/localization.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "ui/diary_box.h"
#include "ui/internet_popup.h"
#include "ui/setting_popup.h"
#include "ui/toast.h"
#include "ui/ui_ports.h"
#include "ui/win_popup.h"

namespace ui {

using platform::Handle;
using platform::Object;

namespace {

// The left level of the spread that shows level `n`.
int spreadOf(int n) {
    // An odd level is on the left page and an even one on the right: 5 gives 5, 6 gives 5. Level 0
    // would give -1, which showSpread raises to 1.
    return n % 2 == 1 ? n : n - 1;
}

int levelCount() {
    core::GameManager* manager = core::GameManager::Instance.get();
    return manager ? manager->levelCount() : 0;
}

}  // namespace

// Asks for levels won and not for the current level, because levelAfter keeps the current level at
// the last one, where it looks the same before and after the final win. The count > 0 test keeps a
// missing manager or an empty catalogue from counting as finished.
bool UIController::catalogueFinished() {
    const int count = levelCount();
    return count > 0 && core::Module::levelsWon() >= count;
}

WinPopUp* UIController::win() {
    return Instance ? Instance->winPopUp.get() : nullptr;
}

const core::LevelInfo* UIController::levelRecord(int n) {
    core::GameManager* manager = core::GameManager::Instance.get();
    return manager ? manager->GetLevelInfo(n) : nullptr;
}

// Stops at the last level: with 10 levels, 8 gives 9, 9 gives 10 and 10 gives 10 again. Without a
// manager the count is 0 and so is the result.
int UIController::levelAfter(int won) {
    core::GameManager* manager = core::GameManager::Instance.get();
    const int count = manager ? manager->levelCount() : 0;
    return won + 1 >= count ? count : won + 1;
}

// Returns null both for an index past the list and for an empty entry, so callers test the result.
// The index must not be negative, as just the upper end is checked.
DiaryBox* UIController::box(int i) const {
    return i < int(diaryBoxes.size()) ? diaryBoxes[i].get() : nullptr;
}

void UIController::OnStart() {
    showBanner();
    coroutineInternet = startRoutine(CoroutineEvery5Sec());

    const platform::Camera* camera = engine().mainCamera();
    if (camera && camera->aspect() >= kWideAspect) {
        if (Object* scaled = wideScaled.get()) scaled->setLocalScale({kWideScale, kWideScale, kWideScale});
        // The book keeps its size: the next button keeps its place on the floor below it.
        if (UIButton* next = nextBtn.get()) {
            // Dividing by the scale cancels it for a button under the scaled object: at a scale of
            // 0.8 a local y of -400 becomes -500, and 0.8 times -500 is -400 again.
            const platform::Vec3 at = next->object().localPosition();
            next->object().setLocalPosition({at.x, at.y / kWideScale, 0});
        }
    }
    // The early return skips ShowDiaryHUD, so on a first open the diary's buttons get their
    // actions in ShowDiary_WinPopup. Moving the origin to the book means that startLevel, which
    // sends the book to the origin, leaves it in place.
    if (core::Module::isFirstOpen()) {
        // The first level is loaded at once; the book waits where it is until the first win.
        if (Object* origin = originDiaryPos.get(); origin && diaryBook) origin->setPosition(diaryBook->position());
        ShowUIButton(false);
        return;
    }
    if (UIGamePlay* display = uIGamePlay.get()) display->OnClose();
    if (Object* book = diaryBook.get(); book && diaryBookPos) book->setPosition(diaryBookPos->position());
    ShowDiaryStory();
}

// Levels count from 1 and the list from 0. For a level without an entry the page keeps the sprite
// it had and a warning is logged.
void UIController::showBackground(const Handle<platform::Image>& page, int levelNumber) {
    platform::Image* image = page.get();
    if (!image) return;
    if (levelNumber >= 1 && levelNumber <= int(assetBgs.size()))
        image->sprite = assetBgs[levelNumber - 1];
    else
        platform::logWarning("UIController: no diary background for level " + std::to_string(levelNumber));
}

// The order counts: showSpread sets shownLeft_, and ShowUIButton then works out the page buttons
// from it.
void UIController::ShowDiaryStory() {
    audio::playMusicFor(audio::MusicPlace::Diary);
    ShowDiaryHUD();
    if (platform::Text* text = coinText.get()) text->text = std::to_string(core::Module::cr_Coin());
    showSpread(spreadOf(core::Module::currentLevel()));
    ShowUIButton(true);
}

// Fills both pages from the saved progress. With 9 levels and 8 won, spread 9 shows level 9 as not
// yet won and hides the right page, since 10 is past the end.
void UIController::showSpread(int left) {
    shownLeft_ = std::max(1, left);
    const int count = levelCount();
    const int won = core::Module::levelsWon();
    showBackground(bg1, shownLeft_);
    showBackground(bg2, shownLeft_ + 1);
    for (int i = 0; i < 2; ++i) {
        DiaryBox* page = box(i);
        if (!page) continue;
        const int n = shownLeft_ + i;
        // Past the last level the page stays blank; the catalogue would answer with level 1's record.
        const bool exists = n <= count;
        page->object().setActive(exists);
        if (const core::LevelInfo* record = levelRecord(n); record && exists) page->InitData(*record, n <= won);
    }
    // The pictures that flew in belong to one spread; elsewhere a won level shows its keepsake.
    for (const auto& picture : storyObjs) platform::setActive(picture, shownLeft_ == picturesLeft_);
    for (int i = 0; i < 2 && i < int(keepsakes.size()); ++i) {
        platform::Image* image = keepsakes[i].get();
        if (!image) continue;
        const int n = shownLeft_ + i;
        bool flownIn = false;
        // Pictures of another spread have just been hidden, so they do not count. On their own
        // spread, a flown-in picture with the same parent as the keepsake image marks that page as
        // taken, and the stored copy is left out.
        if (shownLeft_ == picturesLeft_)
            for (const auto& picture : storyObjs)
                flownIn = flownIn || (picture && picture->parent() == image->object().parent());
        // A level that is not won, or has no stored picture, gets an empty sprite, and the next
        // line hides the image instead of drawing a blank one.
        image->sprite = n <= won && n <= count && !flownIn ? keepsake(n) : nullptr;
        image->object().setActive(bool(image->sprite));
    }
}

// Takes its on or off state from the next button, so it must run after that button has been
// switched, as ShowUIButton does.
void UIController::showSpreadButtons() {
    const bool shown = nextBtn && nextBtn->object().activeSelf();
    const int count = levelCount();
    // The inner max keeps the upper bound at 1 or more when there are no levels; std::clamp is
    // undefined if the upper bound is below the lower.
    const int newest = spreadOf(std::clamp(core::Module::currentLevel(), 1, std::max(1, count)));
    if (UIButton* back = pageBackBtn.get()) back->object().setActive(shown && shownLeft_ > 1);
    if (UIButton* on = pageOnBtn.get()) on->object().setActive(shown && shownLeft_ < newest);
    const bool finished = catalogueFinished();
    platform::setActive(comingSoon, shown && finished && shownLeft_ == spreadOf(count));
    if (UIButton* next = nextBtn.get())
        if (auto* image = next->object().getComponent<platform::Image>()) {
            const platform::AssetRef<platform::Sprite>& look = finished ? sprPlayAgain : sprNext;
            if (look) image->sprite = look;
        }
    if (platform::Text* label = nextLabel.get()) label->object().setActive(finished);
}

// Refused while a page turn is running, because the turn ends in ShowDiaryStory, which would jump
// to the current level's spread anyway.
void UIController::PageBack() {
    if (shownLeft_ <= 1 || pageTurn_.running()) return;
    if (platform::SkeletonView* book = skediaryBook.get()) book->setAnimation(0, "Mid_page1", false);
    showSpread(shownLeft_ - 2);
    showSpreadButtons();
}

// Goes no further than the spread of the current level: at level 6 that is spread 5, so from 3 one
// step is allowed and from 5 none.
void UIController::PageOn() {
    if (shownLeft_ >= spreadOf(core::Module::currentLevel()) || pageTurn_.running()) return;
    if (platform::SkeletonView* book = skediaryBook.get()) book->setAnimation(0, "animation", false);
    showSpread(shownLeft_ + 2);
    showSpreadButtons();
}

// picturesLeft_ may keep its old value, since the loops that depend on it go over storyObjs, which
// is now empty.
void UIController::dropPictures() {
    for (const auto& story : storyObjs)
        if (Object* picture = story.get()) engine().destroy(*picture);
    storyObjs.clear();
}

// The pictures live beside the settings file, for example keepsakes/level_7.png, or under the
// working directory when there is no store.
std::filesystem::path UIController::keepsakeFile(int level) {
    const platform::SettingsStore* store = core::Module::store();
    const std::filesystem::path folder = store ? store->file().parent_path() : std::filesystem::path(".");
    return folder / "keepsakes" / ("level_" + std::to_string(level) + ".png");
}

// A failed read is remembered as well. A missing file gives stamp 0 and an empty sprite, returned
// from then on until a file appears; an unreadable one is kept under its own time, so its warning
// is not repeated at each page turn.
platform::AssetRef<platform::Sprite> UIController::keepsake(int n) {
    const std::filesystem::path file = keepsakeFile(n);
    // A level won again writes its picture again: the file's time is the picture's stamp, so the
    // one read before is read again, and the renderer knows its texture is old.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    const std::uint64_t stamp = ec ? 0 : std::uint64_t(written.time_since_epoch().count());
    if (auto it = keepsakeSprites_.find(n); it != keepsakeSprites_.end() && it->second.first == stamp)
        return it->second.second;
    platform::AssetRef<platform::Sprite> sprite;
    if (std::filesystem::is_regular_file(file, ec)) {
        platform::ContentErrors errors;
        std::shared_ptr<platform::Sprite> loaded = platform::Sprite::load(file, "", errors);
        if (!errors.empty() || !loaded) {
            platform::logWarning("UIController: the kept picture " + file.string() + " cannot be read");
        } else {
            loaded->stamp = stamp;
            sprite = std::move(loaded);
        }
    }
    keepsakeSprites_[n] = {stamp, sprite};
    return sprite;
}

// Sets up an empty spread for the level just won. It has to come before keepStoryPicture, which
// records shownLeft_ as the spread its picture belongs to.
void UIController::prepareSpread(int won) {
    const int left = spreadOf(won);
    shownLeft_ = left;
    // Pictures of another spread would show on this one.
    if (picturesLeft_ != left) dropPictures();
    // After winning level 4 the spread is still 3, so the picture from level 3 is kept and shown
    // again, even if paging elsewhere had hidden it.
    for (const auto& picture : storyObjs) platform::setActive(picture, true);
    showBackground(bg1, left);
    showBackground(bg2, left + 1);
    for (int i = 0; i < 2; ++i) {
        DiaryBox* page = box(i);
        if (!page) continue;
        page->object().setActive(left + i <= levelCount());
        if (platform::Text* number = page->txtLevel.get()) number->text = std::to_string(left + i);
        if (platform::Text* text = page->diaryTxt.get()) text->text.clear();
        platform::setActive(page->newLevelText, false);
        platform::setActive(page->greenTick, false);
        platform::setActive(page->blueTick, true);
        if (UIButton* button = page->btnBG.get()) button->setEnabled(false);
    }
    showSpreadButtons();
}

// Can be called again at will, since SetUpEvent replaces the former action instead of adding one.
// The actions hold a Handle and test it, so a press after the controller is gone does nothing.
void UIController::ShowDiaryHUD() {
    isClickNext = false;
    const Handle<UIController> self(this);
    if (UIButton* next = nextBtn.get())
        next->SetUpEvent([self] {
            if (self) self->Action_NextLevel();
        });
    if (UIButton* settings = settingbtn.get())
        settings->SetUpEvent([self] {
            if (self) self->OpenSetting();
        });
    if (UIButton* back = pageBackBtn.get())
        back->SetUpEvent([self] {
            if (self) self->PageBack();
        });
    if (UIButton* on = pageOnBtn.get())
        on->SetUpEvent([self] {
            if (self) self->PageOn();
        });
}

// The next button is switched first and showSpreadButtons called last, because the latter reads
// that button's state.
void UIController::ShowUIButton(bool isShow) {
    if (UIButton* next = nextBtn.get()) next->object().setActive(isShow);
    if (UIButton* settings = settingbtn.get()) settings->object().setActive(isShow);
    platform::setActive(coinBox, isShow);
    for (const auto& group : diaryExtras) platform::setActive(group, isShow);
    showSpreadButtons();
}

void UIController::Action_NextLevel() {
    playLevel(core::Module::currentLevel());
}

void UIController::SelectLevel(int _id) {
    playLevel(_id);
}

// The flag is set before the wait for files, so presses made during the wait cannot start a second
// level.
void UIController::playLevel(int id) {
    if (isClickNext) return;
    isClickNext = true;
    // Left before an even level's page turned: the turn never comes, and the spread it would have
    // turned away goes with its pictures (the next win prepares its own).
    if (pageTurn_.running()) {
        // The routine is stopped before the pictures go; left running, it would bring the diary
        // back up over the level.
        stopRoutine(pageTurn_);
        dropPictures();
    }
    if (!core::levelFilesArrived(id)) {
        levelWait_ = startRoutine(waitForLevelFiles(id));
        return;
    }
    startLevel(id);
}

platform::Routine UIController::waitForLevelFiles(int id) {
    // The browser is still fetching the level: the diary stays, and says so, until it is in.
    const platform::Localization* texts = platform::Localization::current();
    std::string loading = texts ? texts->find("ui", "boot_loading") : "";
    if (loading.empty()) loading = "Loading...";
    // Checked once a frame. The message is shown again when the toast has ended or another text
    // has replaced it, so it lasts as long as the wait without restarting each frame.
    while (!core::levelFilesArrived(id)) {
        const Toast* toast = Toast::Instance.get();
        if (!toast || toast->showing() != loading) Toast::Show(loading);
        co_await platform::nextFrame();
    }
    // The level's voice clips came with it.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->GetVoiceSound();
    startLevel(id);
}

void UIController::startLevel(int id) {
    PlayFlow* game = PlayFlow::port.get();
    // Returns before anything is moved or hidden, so the diary stays on screen.
    if (!game) return platform::logWarning("UIController: no game controller to load the level");
    game->LoadLevel(id);
    if (Object* book = diaryBook.get(); book && originDiaryPos) book->setPosition(originDiaryPos->position());
    ShowUIButton(false);
    if (UIGamePlay* display = uIGamePlay.get()) display->OnOpen();
}

// Uses the same flag as playLevel, so one press cannot open the settings while another is starting
// a level.
void UIController::OpenSetting() {
    if (isClickNext) return;
    isClickNext = true;
    if (SettingPopUp* popup = settingPopUp.get()) popup->OnOpen();
    ui::logClickSetting();
}

void UIController::CheckInternetConnection() {
    if (platform::DeviceServices::current().networkReachable()) return;
    if (InternetPopUp* popup = internetPopUp.get()) popup->OnOpen();
}

// The two waits in the loop add up to kCheckSeconds, so just the first check comes early. If the
// constants were 2 and 5, the checks would fall at 2, 7 and 12 seconds.
platform::Routine UIController::CoroutineEvery5Sec() {
    co_await platform::waitSeconds(kFirstCheckSeconds);
    for (;;) {
        CheckInternetConnection();
        co_await platform::waitSeconds(kCheckSeconds - kFirstCheckSeconds);
        co_await platform::waitSeconds(kFirstCheckSeconds);
    }
}

// Writes the won level's entry, with four cases. With 10 levels, winning 3 writes the left page
// and then opens level 4 on the right; winning 4 fills the left with level 3, writes the right and
// then turns to spread 5; winning 10 writes the right page and stays. An odd last level, such as 9
// of 9, writes the left page and hides the right.
void UIController::ShowDiary_WinPopup() {
    const WinPopUp* popup = winPopUp.get();
    // Read here, before the current level is advanced at the end, as the fallback would otherwise
    // name the next level.
    const int w = popup && popup->wonLevel > 0 ? popup->wonLevel : core::Module::currentLevel();
    ShowDiaryHUD();
    for (int i = 0; i < 2; ++i)
        if (DiaryBox* page = box(i)) platform::setActive(page->newLevelText, false);

    // The claim saved these already, in one write with the level's advance; written again here,
    // they are the same values.
    const int coins = popup ? popup->coinIndex : core::Module::cr_Coin();
    core::Module::cr_Coin(coins);
    if (platform::Text* text = coinText.get()) text->text = std::to_string(coins);

    const int left = spreadOf(w);
    shownLeft_ = left;
    showBackground(bg1, left);
    showBackground(bg2, left + 1);
    const Handle<UIController> self(this);
    const core::LevelInfo* won = levelRecord(w);
    // The last level won: the diary ends on its spread (showSpreadButtons shows the ending once
    // the entry is written).
    const bool last = w >= levelCount();
    if (w % 2 == 1 && last) {
        // An odd last level has no facing page.
        if (DiaryBox* page = box(1)) page->object().setActive(false);
        if (won && box(0)) box(0)->Action_DoText(*won, {});
    } else if (w % 2 == 1) {
        // The record is copied into the callback, so the text can finish later without relying on
        // a pointer into the manager's data.
        const core::LevelInfo* next = levelRecord(levelAfter(w));
        if (DiaryBox* page = box(1)) page->object().setActive(true);
        if (won && box(0))
            box(0)->Action_DoText(*won, [self, next = next ? *next : core::LevelInfo{}] {
                UIController* root = self.get();
                if (!root) return;
                if (DiaryBox* right = root->box(1)) {
                    right->Action_DoInit(next);
                    if (right->btnBG) right->btnBG->setEnabled(true);
                }
                root->startRoutine(root->IOpenDiary2());
                if (DiaryBox* leftBox = root->box(0); leftBox && leftBox->btnBG) leftBox->btnBG->setEnabled(false);
            });
    } else {
        if (const core::LevelInfo* before = levelRecord(w - 1); before && box(0)) box(0)->InitData(*before, true);
        if (DiaryBox* page = box(1)) page->object().setActive(true);
        if (won && box(1) && last)
            box(1)->Action_DoText(*won, {});
        else if (won && box(1))
            box(1)->Action_DoText(*won, [self] {
                UIController* root = self.get();
                if (!root) return;
                // Kept in pageTurn_ so that playLevel can stop the turn and the page buttons can
                // refuse while it runs.
                root->pageTurn_ = root->startRoutine(root->INextDiary());
                // After the turn the next level is on the left: a win of 4 leads to level 5, the
                // left page of spread 5. So the left button is enabled and the right one disabled.
                if (DiaryBox* leftBox = root->box(0); leftBox && leftBox->btnBG) leftBox->btnBG->setEnabled(true);
                if (DiaryBox* right = root->box(1); right && right->btnBG) right->btnBG->setEnabled(false);
            });
    }

    sendEventCompleteLevel(w);
    platform::Analytics::current().logEvent("complete_level_" + std::to_string(w));
    // The page turn ends in ShowDiaryStory, which opens the spread of the current level, so this
    // value decides where the book lands.
    core::Module::currentLevel(levelAfter(w));
    if (core::Module::isFirstOpen()) core::Module::isFirstOpen(false);
}

// Leaves time to read the entry, then hides both pages while the book animates and shows them
// again for the new spread. The running level's own reading time is used if there is one, else 6
// seconds; it is read before the first wait, so the level may be unloaded meanwhile.
platform::Routine UIController::INextDiary() {
    const PlayFlow* game = PlayFlow::port.get();
    const core::LevelInfo* running = game ? game->runningLevel() : nullptr;
    co_await platform::waitSeconds(running ? running->timeShowDiaryText : 6);
    for (int i = 0; i < 2; ++i)
        if (DiaryBox* page = box(i)) page->object().setActive(false);
    co_await platform::nextFrame();
    if (platform::SkeletonView* book = skediaryBook.get()) book->setAnimation(0, "animation", false);
    co_await platform::waitSeconds(0.8);
    for (int i = 0; i < 2; ++i)
        if (DiaryBox* page = box(i)) page->object().setActive(true);
    co_await platform::nextFrame();
    // The pictures of the spread turned away go, with what they hold.
    dropPictures();
    ShowDiaryStory();
}

// Shows the label one frame before starting its animation. The page is looked up again after each
// wait, since it may have gone in between.
platform::Routine UIController::IOpenDiary2() {
    co_await platform::nextFrame();
    if (DiaryBox* page = box(1)) platform::setActive(page->newLevelText, true);
    co_await platform::nextFrame();
    if (DiaryBox* page = box(1))
        if (platform::SkeletonView* skel = page->diarySkel.get()) skel->setAnimation(0, "Newlevel", false);
    co_await platform::nextFrame();
}

// Takes a landed picture into the open spread and stores a screen copy as the level's keepsake.
// Expects shownLeft_ to be the spread it landed on.
void UIController::keepStoryPicture(Object& picture, int level) {
    // Cut from the frame once the hand that carried it has let go, within the page's picture area;
    // read afresh when next shown.
    keepsakeSprites_.erase(level);
    const Handle<Object> kept(&picture);
    const Handle<UIController> self(this);
    engine().tweens().delayedCall(kKeepsakeAfter, [self, kept, level] {
        platform::FrameGrab* grab = platform::FrameGrab::current();
        // By now the picture may be destroyed or its page hidden; then nothing is grabbed and an
        // earlier file stays as it is.
        if (!self || !kept || !grab || !kept->activeInHierarchy()) return;
        const auto own = platform::ownScreenBoxes(self->engine());
        platform::ScreenBox box, area;
        if (!platform::drawnBox(*kept, own, box)) return;
        for (const auto* bg : {&self->bg1, &self->bg2})
            if (platform::Image* image = bg->get(); image && image->object().parent() == kept->parent() &&
                                                     platform::drawnBox(image->object(), own, area)) {
                // Cuts the picture to the part over its page's background: a picture from x 100 to
                // 300 over an area from 150 to 400 is grabbed from 150 to 300. With no overlap
                // nothing is saved.
                const platform::Vec2 lo{std::max(box.min.x, area.min.x), std::max(box.min.y, area.min.y)};
                const platform::Vec2 hi{std::min(box.max().x, area.max().x), std::min(box.max().y, area.max().y)};
                if (hi.x <= lo.x || hi.y <= lo.y) return;
                box = {lo, hi - lo};
            }
        grab->grabNextFrame(box.min, box.size, kKeepsakeWidth, keepsakeFile(level));
        // Erased again because showSpread may have cached the old file during the delay.
        self->keepsakeSprites_.erase(level);
    });
    // The page's keepsake gives way to the picture itself.
    for (const auto& k : keepsakes)
        if (k && k->object().parent() == picture.parent()) k->object().setActive(false);
    // A level played again lands its picture on the page of its first win: the older one under it
    // would never be seen again, and a repeated last level would pile them up without end.
    for (auto it = storyObjs.begin(); it != storyObjs.end();) {
        // The new picture is spared by the pointer test, and erase returns the next entry, so the
        // iterator moves on just in the other branch.
        Object* older = it->get();
        if (older && older != &picture && older->parent() == picture.parent()) {
            engine().destroy(*older);
            it = storyObjs.erase(it);
        } else {
            ++it;
        }
    }
    storyObjs.emplace_back(&picture);
    // One value covers the whole list, so the pictures held together must share a spread;
    // prepareSpread ensures this by dropping those of another one first.
    picturesLeft_ = shownLeft_;
}

}  // namespace ui
