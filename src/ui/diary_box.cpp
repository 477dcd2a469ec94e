/*
 * Fills one diary box from a level record, in one of three ways: typing out the entry after a win,
 * offering the next level, or showing the box as it stands. Each way stores the record in
 * levelInfo first, since that is what a later tap plays. Entry texts arrive through a callback,
 * which holds a handle to the box and checks it before touching any widget.
 */
#include "ui/diary_box.h"

#include <string>

#include "audio/sound_manager.h"
#include "platform/scene/engine.h"
#include "platform/content/localization.h"
#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "ui/ui_controller.h"
#include "ui/ui_ports.h"

namespace ui {

namespace {

// The level's diary entry from its table; an empty answer leaves the box empty.
void lookUpEntry(const core::LevelInfo& lv, std::function<void(const std::string&)> done) {
    platform::Localization* texts = platform::Localization::current();
    if (!texts) return platform::logWarning("DiaryBox: no text service for the diary entry");
    // Each level has its own table, named by its id: an id of "7" reads from "story7", with
    // idLocalize as the key inside it.
    texts->lookup("story" + lv.id, lv.diaryData.idLocalize, std::move(done));
}

}  // namespace

void DiaryBox::OnActivate() {
    // A skeleton that is already set is kept; otherwise the one on this object is used.
    if (!diarySkel) diarySkel = object().getComponent<platform::SkeletonView>();
}

void DiaryBox::selectable(bool enabled) {
    UIButton* button = btnBG.get();
    if (!button) return;
    button->setEnabled(enabled);
    const platform::Handle<DiaryBox> self(this);
    // The handler is set even when the button is disabled, so enabling it later needs no further
    // wiring.
    button->SetUpEvent([self] {
        if (self) self->Action_btnSelect();
    });
}

void DiaryBox::ticks(bool done) {
    platform::setActive(greenTick, done);
    platform::setActive(blueTick, !done);
}

// Starts the voice and the "Done" animation at once, while the text waits for the lookup. The
// callback and the return of the UI buttons come only after the typing has ended.
void DiaryBox::Action_DoText(const core::LevelInfo& _lv, std::function<void()> _callback) {
    levelInfo = _lv;
    if (platform::Text* text = diaryTxt.get()) text->text.clear();
    if (platform::Text* number = txtLevel.get()) number->text = std::to_string(_lv.level);
    platform::setActive(newLevelText, false);
    ticks(true);

    // The voice is the first clip whose name equals the entry's key; with no match the entry types
    // without a voice.
    if (audio::SoundManager* sound = audio::SoundManager::Instance.get())
        for (const audio::Clip& clip : sound->listDiarySoundEng)
            if (clip && clip->name() == _lv.diaryData.idLocalize) {
                sound->PlayAudioClip(clip);
                break;
            }
    if (platform::SkeletonView* skel = diarySkel.get()) skel->setAnimation(0, "Done", false);

    // The entry is the loaded level's; after a win that is the level passed in.
    const PlayFlow* game = PlayFlow::port.get();
    // Only the text comes from the running level. The voice, the number and the typing time are
    // taken from the record passed in.
    const core::LevelInfo& loaded = game && game->runningLevel() ? *game->runningLevel() : _lv;
    const float seconds = _lv.timeShowDiaryText;
    const platform::Handle<DiaryBox> self(this);
    lookUpEntry(loaded, [self, seconds, callback = std::move(_callback)](const std::string& entry) {
        DiaryBox* box = self.get();
        platform::Text* text = box ? box->diaryTxt.get() : nullptr;
        // Captures the callback but not the box, so it can still run when the box is gone by the
        // time the entry arrives.
        auto finish = [callback] {
            if (callback) callback();
            if (UIController* root = UIController::Instance.get()) root->ShowUIButton(true);
        };
        if (!text) return finish();
        box->engine().tweens().typeText(*text, entry, seconds).onUpdate(audio::playTypeKey).onComplete(finish);
    });
}

// The box is made selectable without asking for the stored current level, unlike in InitData.
void DiaryBox::Action_DoInit(const core::LevelInfo& _lv) {
    levelInfo = _lv;
    selectable(true);
    if (platform::Text* number = txtLevel.get()) number->text = std::to_string(_lv.level);
    ticks(false);
}

// With current level 5, box 5 not yet won is selectable and carries the marker and the blue tick;
// box 4, won, has its entry and the green tick but cannot be tapped. A won box 5 stays selectable
// without the marker.
void DiaryBox::InitData(const core::LevelInfo& _lv, bool won) {
    const int current = core::Module::currentLevel();
    const int n = _lv.level;
    levelInfo = _lv;
    selectable(n == current);
    if (platform::Text* number = txtLevel.get()) number->text = std::to_string(n);
    platform::setActive(newLevelText, n == current && !won);
    // Cleared before the lookup, so a box used again does not keep another level's entry.
    if (platform::Text* text = diaryTxt.get()) text->text.clear();
    if (won) {
        const platform::Handle<DiaryBox> self(this);
        lookUpEntry(_lv, [self](const std::string& entry) {
            if (DiaryBox* box = self.get())
                if (platform::Text* text = box->diaryTxt.get()) text->text = entry;
        });
    }
    ticks(won);
}

void DiaryBox::Action_btnSelect() {
    if (UIController* root = UIController::Instance.get()) root->SelectLevel(levelInfo.level);
}

}  // namespace ui
