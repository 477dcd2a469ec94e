#include "ui/ui_controller.h"
#include "audio/sound_manager.h"

#include <string>

#include "core/game_manager.h"
#include "core/module.h"
#include "platform/services/analytics.h"
#include "platform/scene/camera.h"
#include "platform/device/device_services.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "ui/diary_box.h"
#include "ui/internet_popup.h"
#include "ui/setting_popup.h"
#include "ui/ui_ports.h"
#include "ui/win_popup.h"

namespace ui {

using platform::Handle;
using platform::Object;

WinPopUp* UIController::win() {
    return Instance ? Instance->winPopUp.get() : nullptr;
}

const core::LevelInfo* UIController::levelRecord(int n) {
    core::GameManager* manager = core::GameManager::Instance.get();
    return manager ? manager->GetLevelInfo(n) : nullptr;
}

int UIController::levelAfter(int won) {
    core::GameManager* manager = core::GameManager::Instance.get();
    const int count = manager ? manager->levelCount() : 0;
    return won + 1 >= count ? count : won + 1;
}

DiaryBox* UIController::box(int i) const {
    return i < int(diaryBoxes.size()) ? diaryBoxes[i].get() : nullptr;
}

void UIController::OnStart() {
    showBanner();
    coroutineInternet = startRoutine(CoroutineEvery5Sec());

    const platform::Camera* camera = engine().mainCamera();
    if (camera && camera->aspect() >= kWideAspect) {
        if (Object* scaled = wideScaled.get()) scaled->setLocalScale({kWideScale, kWideScale, kWideScale});
        if (UIButton* next = nextBtn.get()) {
            const platform::Vec3 at = next->object().localPosition();
            next->object().setLocalPosition({at.x, at.y + kWideNextRaise, 0});
        }
    }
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

void UIController::showBackground(const Handle<platform::Image>& page, int levelNumber) {
    platform::Image* image = page.get();
    if (!image) return;
    if (levelNumber >= 1 && levelNumber <= int(assetBgs.size()))
        image->sprite = assetBgs[levelNumber - 1];
    else
        platform::logWarning("UIController: no diary background for level " + std::to_string(levelNumber));
}

void UIController::ShowDiaryStory() {
    audio::playMusicFor(audio::MusicPlace::Diary);
    ShowDiaryHUD();
    ShowUIButton(true);
    if (platform::Text* text = coinText.get()) text->text = std::to_string(core::Module::cr_Coin());
    const int c = core::Module::currentLevel();
    const int left = c % 2 == 1 ? c : c - 1;
    const int right = left + 1;
    showBackground(bg1, left);
    showBackground(bg2, right);
    if (const core::LevelInfo* record = levelRecord(left); record && box(0)) box(0)->InitData(*record);
    // Past the last level the right page stays blank; the catalogue would answer with level 1's record.
    core::GameManager* manager = core::GameManager::Instance.get();
    const bool rightExists = manager && right <= manager->levelCount();
    if (DiaryBox* page = box(1)) {
        page->object().setActive(rightExists);
        if (const core::LevelInfo* record = levelRecord(right); record && rightExists) page->InitData(*record);
    }
}

void UIController::prepareSpread(int won) {
    const int left = won % 2 == 1 ? won : won - 1;
    showBackground(bg1, left);
    showBackground(bg2, left + 1);
    for (int i = 0; i < 2; ++i) {
        DiaryBox* page = box(i);
        if (!page) continue;
        page->object().setActive(true);
        if (platform::Text* number = page->txtLevel.get()) number->text = std::to_string(left + i);
        if (platform::Text* text = page->diaryTxt.get()) text->text.clear();
        platform::setActive(page->newLevelText, false);
        platform::setActive(page->greenTick, false);
        platform::setActive(page->blueTick, true);
        if (UIButton* button = page->btnBG.get()) button->setEnabled(false);
    }
}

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
}

void UIController::ShowUIButton(bool isShow) {
    if (UIButton* next = nextBtn.get()) next->object().setActive(isShow);
    if (UIButton* settings = settingbtn.get()) settings->object().setActive(isShow);
    platform::setActive(coinBox, isShow);
    for (const auto& group : diaryExtras) platform::setActive(group, isShow);
}

void UIController::Action_NextLevel() {
    playLevel(core::Module::currentLevel());
}

void UIController::SelectLevel(int _id) {
    playLevel(_id);
}

void UIController::playLevel(int id) {
    if (isClickNext) return;
    isClickNext = true;
    PlayFlow* game = PlayFlow::port.get();
    if (!game) return platform::logWarning("UIController: no game controller to load the level");
    game->LoadLevel(id);
    if (Object* book = diaryBook.get(); book && originDiaryPos) book->setPosition(originDiaryPos->position());
    ShowUIButton(false);
    if (UIGamePlay* display = uIGamePlay.get()) display->OnOpen();
}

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

platform::Routine UIController::CoroutineEvery5Sec() {
    co_await platform::waitSeconds(kFirstCheckSeconds);
    for (;;) {
        CheckInternetConnection();
        co_await platform::waitSeconds(kCheckSeconds - kFirstCheckSeconds);
        co_await platform::waitSeconds(kFirstCheckSeconds);
    }
}

void UIController::ShowDiary_WinPopup() {
    const WinPopUp* popup = winPopUp.get();
    const int w = popup && popup->wonLevel > 0 ? popup->wonLevel : core::Module::currentLevel();
    ShowDiaryHUD();
    for (int i = 0; i < 2; ++i)
        if (DiaryBox* page = box(i)) platform::setActive(page->newLevelText, false);

    // The claim saved these already, in one write with the level's advance; written again here,
    // they are the same values.
    const int coins = popup ? popup->coinIndex : core::Module::cr_Coin();
    core::Module::cr_Coin(coins);
    if (platform::Text* text = coinText.get()) text->text = std::to_string(coins);

    const int left = w % 2 == 1 ? w : w - 1;
    showBackground(bg1, left);
    showBackground(bg2, left + 1);
    const Handle<UIController> self(this);
    const core::LevelInfo* won = levelRecord(w);
    if (w % 2 == 1) {
        // After the last level the facing page offers it again: the catalogue's fallback would
        // offer level 1 there while the next button replays the last.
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
        if (const core::LevelInfo* before = levelRecord(w - 1); before && box(0)) box(0)->InitData(*before);
        if (DiaryBox* page = box(1)) page->object().setActive(true);
        if (won && box(1))
            box(1)->Action_DoText(*won, [self] {
                UIController* root = self.get();
                if (!root) return;
                root->startRoutine(root->INextDiary());
                if (DiaryBox* leftBox = root->box(0); leftBox && leftBox->btnBG) leftBox->btnBG->setEnabled(true);
                if (DiaryBox* right = root->box(1); right && right->btnBG) right->btnBG->setEnabled(false);
            });
    }

    sendEventCompleteLevel(w);
    platform::Analytics::current().logEvent("complete_level_" + std::to_string(w));
    core::Module::currentLevel(levelAfter(w));
    if (core::Module::isFirstOpen()) core::Module::isFirstOpen(false);
}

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
    // The pictures of the spread turned away are never shown again: they go, with what they hold.
    for (const auto& story : storyObjs)
        if (Object* picture = story.get()) engine().destroy(*picture);
    storyObjs.clear();
    ShowDiaryStory();
    co_await platform::nextFrame();
    for (int i = 0; i < 2; ++i)
        if (DiaryBox* page = box(i))
            if (platform::Text* text = page->diaryTxt.get()) text->text.clear();
    if (DiaryBox* page = box(0)) platform::setActive(page->newLevelText, true);
    if (DiaryBox* page = box(1)) platform::setActive(page->newLevelText, false);
    for (const auto* bg : {&bg1, &bg2})
        if (platform::Image* image = bg->get())
            if (Object* parent = image->object().parent(); parent && parent->childCount() > 1)
                engine().destroy(*parent->child(1));
}

platform::Routine UIController::IOpenDiary2() {
    co_await platform::nextFrame();
    if (DiaryBox* page = box(1)) platform::setActive(page->newLevelText, true);
    co_await platform::nextFrame();
    if (DiaryBox* page = box(1))
        if (platform::SkeletonView* skel = page->diarySkel.get()) skel->setAnimation(0, "Newlevel", false);
    co_await platform::nextFrame();
}

void UIController::keepStoryPicture(Object& picture) {
    // A level played again lands its picture on the page of its first win: the older one under it
    // would never be seen again, and a repeated last level would pile them up without end.
    for (auto it = storyObjs.begin(); it != storyObjs.end();) {
        Object* older = it->get();
        if (older && older != &picture && older->parent() == picture.parent()) {
            engine().destroy(*older);
            it = storyObjs.erase(it);
        } else {
            ++it;
        }
    }
    storyObjs.emplace_back(&picture);
}

}  // namespace ui
