/*
 * Offers the photo buttons while their screens allow it and takes the photo in a routine. Each
 * tick matches the buttons to readiness; a click checks readiness again and starts ITakePhoto, and
 * its handle taking_ keeps busy() true until it ends, so a second click meanwhile does nothing.
 * The routine hides the interface, waits a frame, takes the picture, restores the interface and
 * only then flashes and reports through the toast.
 */
#include "ui/photo_camera.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "platform/device/photo_album.h"
#include "platform/scene/engine.h"
#include "platform/scene/tween.h"
#include "ui/localized_text.h"
#include "ui/photo_ports.h"
#include "ui/toast.h"
#include "ui/ui_controller.h"
#include "ui/ui_ports.h"

namespace ui {

namespace {

// The display's own remind text comes first when it has one; otherwise the line is built from the
// running level's number, and it is empty when no level runs.
std::string levelLine() {
    if (const UIGamePlay* display = UIController::gamePlay())
        if (const platform::Text* remind = display->remindTxt.get(); remind && !remind->text.empty())
            return remind->text;
    const PlayFlow* game = PlayFlow::port.get();
    const core::LevelInfo* level = game ? game->runningLevel() : nullptr;
    return level ? interfaceLine("photo_level", {{"level", std::to_string(level->level)}}) : std::string{};
}

// The folder a saved photo is in, for the toast: the player looks for the folder, not the name.
std::string folderOf(const std::string& where) {
    // "Album/Game/a.png" gives "Album/Game"; a place without a slash is returned whole.
    const std::size_t slash = where.find_last_of('/');
    return slash == std::string::npos ? where : where.substr(0, slash);
}

}  // namespace

void PhotoCamera::OnActivate() {
    const platform::Handle<PhotoCamera> self(this);
    if (UIButton* button = cameraBtn.get()) {
        button->SetUpEvent([self] {
            if (PhotoCamera* camera = self.get()) camera->OnClickCamera();
        });
        // Both buttons start hidden, and OnTick brings each one back once it is ready.
        button->object().setActive(false);
    }
    if (UIButton* button = diaryBtn.get()) {
        button->SetUpEvent([self] {
            if (PhotoCamera* camera = self.get()) camera->OnClickDiary();
        });
        button->object().setActive(false);
    }
    platform::setActive(frame, false);
    if (platform::Image* f = flash.get()) f->object().setActive(false);
}

// Either is enough: the display on screen with its winBtn enabled, or the story at its last
// picture. Without a display or a bound port that half simply counts as no.
bool PhotoCamera::cameraReady() const {
    if (const UIGamePlay* display = UIController::gamePlay())
        if (display->object().activeInHierarchy() && display->winBtn && display->winBtn->enabled()) return true;
    const PhotoScene* scene = PhotoScene::port.get();
    return scene && scene->onLastStoryPicture();
}

bool PhotoCamera::diaryReady() const {
    const UIController* root = UIController::Instance.get();
    if (!root || !root->nextBtn || !root->nextBtn->object().activeInHierarchy()) return false;
    return std::any_of(root->storyObjs.begin(), root->storyObjs.end(),
                       [](const platform::Handle<platform::Object>& p) { return p && p->activeInHierarchy(); });
}

void PhotoCamera::OnTick() {
    // A button taken in a photo stays while it is taken: it steps aside with the rest.
    auto follow = [this](const platform::Handle<UIButton>& handle, bool ready) {
        // While a photo is taken both buttons are held active, even one that is not ready;
        // stepAside hides them by scale instead. setActive is called only when the state really
        // changes.
        if (UIButton* button = handle.get(); button && button->object().activeSelf() != (ready || busy()))
            button->object().setActive(ready || busy());
    };
    follow(cameraBtn, cameraReady());
    follow(diaryBtn, diaryReady());
}

void PhotoCamera::OnClickCamera() {
    // Checked again here, as the button's visibility dates from the last tick.
    if (busy() || !cameraReady()) return;
    taking_ = startRoutine(ITakePhoto(levelLine()));
}

void PhotoCamera::OnClickDiary() {
    if (busy() || !diaryReady()) return;
    taking_ = startRoutine(ITakePhoto(interfaceLine("photo_diary")));
}

void PhotoCamera::stepAside(bool aside) {
    std::vector<platform::Object*> pieces;
    for (const auto& h : hideInPhoto)
        if (platform::Object* o = h.get()) pieces.push_back(o);
    for (const auto* handle : {&cameraBtn, &diaryBtn})
        if (UIButton* button = handle->get()) pieces.push_back(&button->object());
    // A scale of nothing hides a piece without deactivating it, so its routines and hooks go on.
    if (aside) {
        // scales_ is matched to pieces by position, and the list is built in the same order on
        // both calls, so hideInPhoto must stay unchanged between stepAside(true) and
        // stepAside(false).
        scales_.clear();
        for (platform::Object* o : pieces) {
            scales_.push_back(o->localScale());
            o->setLocalScale({0, 0, 0});
        }
    } else {
        for (std::size_t i = 0; i < pieces.size() && i < scales_.size(); ++i) pieces[i]->setLocalScale(scales_[i]);
    }
    if (PhotoScene* scene = PhotoScene::port.get()) scene->stepAsideForPhoto(aside);
}

// The text is taken by value so that the routine's own frame holds it; a reference to the caller's
// temporary could dangle once the routine resumes.
platform::Routine PhotoCamera::ITakePhoto(std::string text) {
    if (platform::Text* line = frameLine.get()) line->text = std::move(text);
    stepAside(true);
    platform::setActive(frame, true);
    // One frame for the picture to settle as it will be drawn.
    co_await platform::nextFrame();
    platform::PhotoSaved result;
    if (platform::PhotoAlbum* album = platform::PhotoAlbum::current())
        result = album->takePhoto();
    else
        result.error = "no camera on this device";
    // Put back before the result is looked at, so a failed photo restores the screen too and the
    // toast below is not left at scale zero.
    platform::setActive(frame, false);
    stepAside(false);

    // The sound and the flash come after the picture, so the flash is never in it, and they play
    // for a failed photo as well.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->cameraShot);
    if (platform::Image* f = flash.get()) {
        f->setAlpha(1);
        f->object().setActive(true);
        const platform::Handle<platform::Image> white(f);
        // The callback goes through a handle because the image may be gone before the fade ends.
        engine().tweens().fade(*f, 0, kFlashSeconds).setRealTime().onComplete([white] {
            if (platform::Image* i = white.get()) i->object().setActive(false);
        });
    }
    if (result.saved) {
        ++saved_;
        // No place named: the browser took it as a download.
        Toast::Show(result.where.empty() ? interfaceLine("photo_downloaded")
                                         : interfaceLine("photo_saved", {{"folder", folderOf(result.where)}}));
    } else {
        ++failed_;
        Toast::Show(interfaceLine("photo_failed", {{"why", result.error}}));
    }
}

}  // namespace ui
