// The game's music and short sounds. Music never cuts: a change fades the music player down over
// 1 s, switches or stops it at the bottom, and fades it back up over 1 s. Each place of the game
// has its own tracks on its own player (the rooms listMusicMainMenu, the stories
// listMusicGamePlay, the diary and the win listMusicSelectLevel), and going from one place to
// another cross-fades the two players over kCrossFadeSeconds. The switches are Module::soundFx and
// Module::musicFx, read at each call, so a sound asked for while the sound is off is dropped, not
// queued. Tracks are named by resource path and read when they start, so the music need not be
// there when the game starts: a track whose file is not in yet (the browser fetches the music after
// the first frame) is asked for again every kTrackRetrySeconds and fades in once it is.
#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/module.h"
#include "core/singleton.h"
#include "platform/device/audio.h"
#include "platform/util/handle.h"
#include "platform/time/routine.h"

namespace audio {

using Clip = platform::AssetRef<platform::AudioClip>;
using ClipList = std::vector<Clip>;
using TrackList = std::vector<std::string>;  // music tracks by resource path

// Where the player is, as far as the music goes.
enum class MusicPlace { Rooms, Story, Diary };

// Voice lines are found by their clip's name (Asset::name: "Sound/EngDiary/diary_3" is
// "diary_3"), which is the text key the line voices.

class SoundManager : public platform::ComponentOf<SoundManager, core::Singleton<SoundManager>> {
public:
    static constexpr float kVolume = 0.7f;    // effects and music
    static constexpr float kFadeSeconds = 2;  // down and back up
    static constexpr float kCrossFadeSeconds = 2;  // one place's music down while the next comes up
    static constexpr float kTrackRetrySeconds = 0.5f;  // a track not in yet is asked for again
    static constexpr const char* kConversationFolder = "Sound/EngConversation/";
    static constexpr const char* kDiaryFolder = "Sound/EngDiary/";
    // The voices of a language: English's in the folders above, another's in "Sound/<code>/Conversation/"
    // and "Sound/<code>/Diary/", and its intro line at "Sound/Intro/<code>/first_play_intro".
    static std::string conversationFolder(const std::string& language);
    static std::string diaryFolder(const std::string& language);

    // Authored
    TrackList listMusicGamePlay;     // the stories' tracks
    TrackList listMusicMainMenu;     // the rooms' tracks
    TrackList listMusicSelectLevel;  // the diary's and the win's tracks
    ClipList listDialogWin;
    ClipList listDialogLose;
    platform::Handle<platform::AudioPlayer> audioSource;      // effects; one-shots overlap
    platform::Handle<platform::AudioPlayer> backGroundSound;  // the rooms' music; one clip at a time
    platform::Handle<platform::AudioPlayer> storySound, diarySound;  // the stories' and the diary's
    Clip engOSound;
    Clip mainButton;
    Clip coinJingle;
    Clip pageTurn;
    Clip cameraShot;
    // What the hands do: an item picked from the book, dropped onto her, taken off her, unlocked.
    Clip pickUp, dropOn, takeOff, unlock;
    // The make-up kit: each tool's own sound as it touches her face, and the tick that ends it.
    Clip makeupCream, makeupSponge, makeupMascara, makeupLipstick, makeupContour, makeupLens, makeupLashes;
    Clip tick;
    Clip typeKey;  // a letter of a typed line
    float volSound = kVolume;
    int index = 0;  // not read

    // Loaded at start and at each change of language: voice lines of the speech bubbles and of the
    // diary in the language of the text service, named by their text key.
    ClipList listVoiceSoundEng;
    ClipList listDiarySoundEng;
    Clip introVoice;  // the intro line in that language; engOSound when it has none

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

    // Music on: start or switch the track of the place the player is in; off: fade out and stop.
    void UpdateSoundBG();
    // The player went to `place`: its music cross-fades in (a random track of its list) and the
    // others fade out. Remembered while the music is off, and nothing changes for a place without
    // a player or tracks.
    void PlayMusicFor(MusicPlace place);
    MusicPlace musicPlace() const { return place_; }
    // The sound of a make-up tool of a kind, or null.
    Clip makeupSound(core::TYPE_MAKEUP kind) const;
    Clip cleanSound(core::TYPE_CLEAN kind) const;
    // One letter of a typed line: a soft key, never more often than every kTypeKeySeconds.
    void PlayTypeKey();
    static constexpr float kTypeKeySeconds = 0.07f;
    void PlayBackgroundSound(const TrackList& list);
    void StopMusicSound();
    void SoundBackground();  // the music player to volSound
    void UpdateVolume();
    void GetVoiceSound();

    // Half of `duration` down to silence, `callback`, the other half back up, then kVolume.
    platform::Routine IEFadeInSound(platform::Handle<platform::AudioPlayer> player, float duration,
                                    core::DeCallBack callback);

    void OnTick() override;  // the cross-fade
    const char* typeName() const override { return "SoundManager"; }

private:
    platform::AudioPlayer* playerFor(MusicPlace place) const;
    const TrackList& tracksFor(MusicPlace place) const;
    // Starts a track of the place's list on its player when it has none: at once at volSound, or
    // from silence for the cross-fade to bring up.
    void startPlace(MusicPlace place, bool fromSilence);
    MusicPlace place_ = MusicPlace::Rooms;
    bool crossFading_ = false;
    double lastTypeKey_ = -1;
    platform::AudioPlayer* musicPlayer(const char* what) const;
    // A clip picked uniformly from `list`; null (with a warning) when the list is empty.
    static Clip pick(const ClipList& list, const char* what);
    // A track picked as pick() does, read from its file; null when the list is empty or the file
    // cannot be read yet (then the music is asked for again shortly).
    Clip pickTrack(const TrackList& list, const char* what);
    // A place's music that could not start for want of its file: tried again after a pause.
    void retryMissingTrack();
    float retryIn_ = -1;  // seconds to the next try; < 0: nothing waits
    std::string missingTrack_;  // the last track found missing, said once
    void restartFade(core::DeCallBack atBottom);
};

// The effect held in `which` on the sound manager, when there is one and the sound is on.
void playEffect(Clip SoundManager::*which);
// The sound manager's music goes to `place`, when there is one.
void playMusicFor(MusicPlace place);
// A letter of a typed line (its key sound, at most every kTypeKeySeconds).
void playTypeKey();

}  // namespace audio
