// The game's music and short sounds. Music never cuts: a change fades the music player down over
// 1 s, switches or stops it at the bottom, and fades it back up over 1 s. The switches are
// Module::soundFx and Module::musicFx, read at each call, so a sound asked for while the sound is
// off is dropped, not queued.
#pragma once

#include <string>
#include <vector>

#include "core/module.h"
#include "core/singleton.h"
#include "platform/device/audio.h"
#include "platform/util/handle.h"
#include "platform/time/routine.h"

namespace audio {

using Clip = platform::AssetRef<platform::AudioClip>;
using ClipList = std::vector<Clip>;

// Voice lines are found by their clip's name (Asset::name: "Sound/EngDiary/diary_3" is
// "diary_3"), which is the text key the line voices.

class SoundManager : public platform::ComponentOf<SoundManager, core::Singleton<SoundManager>> {
public:
    static constexpr float kVolume = 0.7f;    // effects and music
    static constexpr float kFadeSeconds = 2;  // down and back up
    static constexpr const char* kConversationFolder = "Sound/EngConversation/";
    static constexpr const char* kDiaryFolder = "Sound/EngDiary/";

    // Authored
    ClipList listMusicGamePlay;     // not played
    ClipList listMusicMainMenu;     // the background tracks
    ClipList listMusicSelectLevel;  // not played
    ClipList listDialogWin;
    ClipList listDialogLose;
    platform::Handle<platform::AudioPlayer> audioSource;      // effects; one-shots overlap
    platform::Handle<platform::AudioPlayer> backGroundSound;  // music; one clip at a time
    Clip engOSound;
    Clip mainButton;
    Clip coinJingle;
    Clip pageTurn;  // not played
    Clip cameraShot;
    float volSound = kVolume;
    int index = 0;  // not read

    // Loaded at start: voice lines of the speech bubbles and of the diary, named by their text key.
    ClipList listVoiceSoundEng;
    ClipList listDiarySoundEng;

    Clip currentPlayAudioClip;  // the last effect played; not read
    platform::RoutineHandle coFadeBackgroundSound;

    // Runs the single-instance start first; the live one then stays for the whole run.
    void OnCreate() override;
    void OnStart() override;

    void PlayAudioClip(const Clip& clip);
    void PlayRandomAudioClip(const ClipList& list);
    void PlayWin();
    void PlayLose();
    // Start it with startRoutine; the switch is read when the wait is over.
    platform::Routine PlaySoundDelay(float timeDelay, Clip clip);

    // Music on: start or switch the track; off: fade out and stop.
    void UpdateSoundBG();
    void PlayBackgroundSound(const ClipList& list);
    void StopMusicSound();
    void SoundBackground();  // the music player to volSound
    void UpdateVolume();
    void GetVoiceSound();

    // Half of `duration` down to silence, `callback`, the other half back up, then kVolume.
    platform::Routine IEFadeInSound(platform::Handle<platform::AudioPlayer> player, float duration,
                                    core::DeCallBack callback);

    const char* typeName() const override { return "SoundManager"; }

private:
    platform::AudioPlayer* musicPlayer(const char* what) const;
    // A clip picked uniformly from `list`; null (with a warning) when the list is empty.
    static Clip pick(const ClipList& list, const char* what);
    void restartFade(core::DeCallBack atBottom);
};

}  // namespace audio
