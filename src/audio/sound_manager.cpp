#include "audio/sound_manager.h"

#include <algorithm>
#include <random>

#include "platform/content/asset_kinds.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"

namespace audio {

using platform::AudioPlayer;
using platform::Handle;
using platform::Routine;

void SoundManager::OnCreate() {
    Singleton::OnCreate();
    if (Instance.get() != this) return;  // a duplicate, already on its way out
    // Both the boot scene and the play scene use it, and the music goes on across the change.
    engine().keepAcrossScenes(object());
}

void SoundManager::OnStart() {
    GetVoiceSound();
    volSound = kVolume;
    SoundBackground();
    UpdateSoundBG();
}

void SoundManager::PlayAudioClip(const Clip& clip) {
    if (!core::Module::soundFx() || !clip) return;
    if (!audioSource) {
        platform::logWarning("SoundManager: no effects player linked; '" + clip->resourcePath() +
                             "' not played");
        return;
    }
    audioSource->playOneShot(*clip, volSound);
    currentPlayAudioClip = clip;
}

void SoundManager::PlayRandomAudioClip(const ClipList& list) {
    if (!core::Module::soundFx()) return;
    PlayAudioClip(pick(list, "PlayRandomAudioClip"));
}

void SoundManager::PlayWin() {
    PlayRandomAudioClip(listDialogWin);
}

void SoundManager::PlayLose() {
    PlayRandomAudioClip(listDialogLose);
}

Routine SoundManager::PlaySoundDelay(float timeDelay, Clip clip) {
    co_await platform::waitSeconds(timeDelay);
    PlayAudioClip(clip);
}

void SoundManager::UpdateSoundBG() {
    if (core::Module::musicFx())
        PlayBackgroundSound(listMusicMainMenu);
    else
        StopMusicSound();
}

void SoundManager::PlayBackgroundSound(const ClipList& list) {
    if (!core::Module::musicFx()) return;
    AudioPlayer* music = musicPlayer("music not started");
    if (!music) return;
    if (!music->clip) {
        // Nothing to fade from: the track starts at once.
        music->clip = pick(list, "PlayBackgroundSound");
        if (music->clip) music->play();
        return;
    }
    restartFade([this, list] {
        AudioPlayer* player = backGroundSound.get();
        if (!player) return;
        player->clip = pick(list, "PlayBackgroundSound");
        if (player->clip) player->play();
    });
}

void SoundManager::StopMusicSound() {
    if (!musicPlayer("music not stopped")) return;
    restartFade([this] {
        if (AudioPlayer* player = backGroundSound.get()) {
            player->stop();
            player->clip.reset();
        }
    });
}

void SoundManager::SoundBackground() {
    if (AudioPlayer* music = musicPlayer("volume not set")) music->setVolume(volSound);
}

void SoundManager::UpdateVolume() {
    volSound = kVolume;
    SoundBackground();
}

void SoundManager::GetVoiceSound() {
    platform::Resources* resources = platform::Resources::current();
    if (!resources) {
        platform::logWarning("SoundManager: no content loaded; the voice lines stay empty");
        return;
    }
    // Unreadable files are logged by the loader and left out; the others still speak.
    listVoiceSoundEng = resources->loadAll<platform::AudioClip>(kConversationFolder);
    listDiarySoundEng = resources->loadAll<platform::AudioClip>(kDiaryFolder);
}

Routine SoundManager::IEFadeInSound(Handle<AudioPlayer> player, float duration, core::DeCallBack callback) {
    // The player is checked at every step: it may go while the fade runs.
    auto setVolume = [&player](float volume) {
        if (player) player->setVolume(volume);
    };
    const float half = duration * 0.5f;
    float t = 0;
    while (t < half) {
        t += engine().time().deltaTime;
        setVolume(volSound * (1 - std::clamp(t / half, 0.0f, 1.0f)));
        co_await platform::nextFrame();
    }
    setVolume(0);
    if (callback) callback();
    t = 0;
    while (t < half) {
        t += engine().time().deltaTime;
        setVolume(volSound * std::clamp(t / half, 0.0f, 1.0f));
        co_await platform::nextFrame();
    }
    setVolume(kVolume);
}

void SoundManager::restartFade(core::DeCallBack atBottom) {
    // At most one fade: a new one replaces the running one, from the top.
    stopRoutine(coFadeBackgroundSound);
    coFadeBackgroundSound = startRoutine(IEFadeInSound(backGroundSound, kFadeSeconds, std::move(atBottom)));
}

AudioPlayer* SoundManager::musicPlayer(const char* what) const {
    AudioPlayer* music = backGroundSound.get();
    if (!music) platform::logWarning(std::string("SoundManager: no music player linked; ") + what);
    return music;
}

Clip SoundManager::pick(const ClipList& list, const char* what) {
    if (list.empty()) {
        platform::logWarning(std::string("SoundManager: ") + what + " with an empty list of clips");
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> index(0, list.size() - 1);
    return list[index(core::Module::mRandom())];
}

}  // namespace audio
