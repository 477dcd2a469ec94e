/*
 * Plays effects through one player and music through a player for each MusicPlace, with place_
 * naming the one to be heard. Two things move the music's volume: a coroutine that fades the
 * rooms' player down, swaps or stops its track and brings it up, and OnTick, which steps the
 * players towards full or silent while crossFading_ is set. OnTick leaves the rooms' player alone
 * while the coroutine runs. A track that can't be loaded leaves its player without a clip and sets
 * retryIn_, which OnTick counts down to another try.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <random>

#include "platform/content/asset_kinds.h"
#include "platform/content/localization.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"

namespace audio {

using platform::AudioPlayer;
using platform::Handle;
using platform::Routine;

void SoundManager::OnCreate() {
    // The base goes first, because the test below needs Instance to be settled.
    Singleton::OnCreate();
    if (Instance.get() != this) return;  // a duplicate, already on its way out
    // Both the boot scene and the play scene use it, and the music goes on across the change.
    engine().keepAcrossScenes(object());
}

// The volume is set before the music is asked for, since a track starts at whatever volSound
// holds.
void SoundManager::OnStart() {
    GetVoiceSound();
    volSound = kVolume;
    SoundBackground();
    UpdateSoundBG();
}

// A null clip is dropped without a word, so callers can pass on an empty pick or an unset field.
// currentPlayAudioClip changes only when something was really played.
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
    // Tested before picking, so with the sound off no random number is used and an empty list
    // isn't logged.
    if (!core::Module::soundFx()) return;
    PlayAudioClip(pick(list, "PlayRandomAudioClip"));
}

void SoundManager::PlayWin() {
    PlayRandomAudioClip(listDialogWin);
}

void SoundManager::PlayLose() {
    PlayRandomAudioClip(listDialogLose);
}

// The sound switch is read after the wait, so turning it off in the meantime silences the clip.
// The clip is taken by value because the coroutine outlives the call.
Routine SoundManager::PlaySoundDelay(float timeDelay, Clip clip) {
    co_await platform::waitSeconds(timeDelay);
    PlayAudioClip(clip);
}

// Brings the music in line with the switch. The rooms go through their own fade, while another
// place starts at full volume or, if its track is still fading out, is brought back up by OnTick.
void SoundManager::UpdateSoundBG() {
    if (!core::Module::musicFx()) {
        StopMusicSound();
        return;
    }
    if (place_ == MusicPlace::Rooms)
        PlayBackgroundSound(listMusicMainMenu);
    else
        startPlace(place_, false);
    crossFading_ = true;
}

void SoundManager::PlayMusicFor(MusicPlace place) {
    if (place == place_) return;
    // A place without a player or tracks leaves the present music playing and place_ as it was.
    if (!playerFor(place) || tracksFor(place).empty()) return;
    // Recorded even with the music off, so that turning it on starts the right place's music.
    place_ = place;
    if (!core::Module::musicFx()) return;
    // The cross-fade owns every player's volume now; the rooms' own fade would fight it.
    stopRoutine(coFadeBackgroundSound);
    startPlace(place, true);
    crossFading_ = true;
}

// A player that has a clip counts as in use; OnTick clears the clip once it has faded out, which
// is what lets a new track be picked here. Starting from silence needs crossFading_ set by the
// caller, or the volume would stay at 0.
void SoundManager::startPlace(MusicPlace place, bool fromSilence) {
    AudioPlayer* player = playerFor(place);
    if (!player || player->clip) return;  // still there, fading: it comes back up from where it is
    player->clip = pickTrack(tracksFor(place), "PlayMusicFor");
    if (!player->clip) return;
    player->setVolume(fromSilence ? 0 : volSound);
    player->play();
}

void SoundManager::OnTick() {
    // Negative means no retry is pending, so the countdown fires once, on the frame that takes it
    // below 0.
    if (retryIn_ >= 0 && (retryIn_ -= engine().time().deltaTime) < 0) retryMissingTrack();
    if (!crossFading_) return;
    // The change for this frame, sized so that the whole range takes kCrossFadeSeconds. With a
    // volume of 1, a fade of 2 seconds and a frame of 0.1, the step is 0.05 and the fade takes 20
    // frames.
    const float step = volSound * engine().time().deltaTime / kCrossFadeSeconds;
    const bool on = core::Module::musicFx();
    bool moving = false;
    for (MusicPlace p : {MusicPlace::Rooms, MusicPlace::Story, MusicPlace::Diary}) {
        AudioPlayer* player = playerFor(p);
        if (!player || !player->clip) continue;
        // Counted as moving so that the cross-fade is still on when the coroutine ends and can
        // take this player over.
        if (p == MusicPlace::Rooms && coFadeBackgroundSound.running()) {
            moving = true;  // the rooms' own fade has it
            continue;
        }
        const bool wanted = on && p == place_;
        // The clamps land exactly on volSound or 0, which is why the comparison below can test for
        // equality.
        const float volume = wanted ? std::min(volSound, player->volume + step) : std::max(0.0f, player->volume - step);
        player->setVolume(volume);
        if (!wanted && volume <= 0) {
            player->stop();
            player->clip.reset();
        } else if (volume != (wanted ? volSound : 0)) {
            moving = true;
        }
    }
    // Stays set until a frame in which no player has further to go.
    crossFading_ = moving;
}

// May return null when the place's player isn't linked. The switch has no default, so a compiler
// can warn when a new place is not handled; the rooms' player is the fallback.
AudioPlayer* SoundManager::playerFor(MusicPlace place) const {
    switch (place) {
        case MusicPlace::Story:
            return storySound.get();
        case MusicPlace::Diary:
            return diarySound.get();
        case MusicPlace::Rooms:
            break;
    }
    return backGroundSound.get();
}

const TrackList& SoundManager::tracksFor(MusicPlace place) const {
    switch (place) {
        case MusicPlace::Story:
            return listMusicGamePlay;
        case MusicPlace::Diary:
            return listMusicSelectLevel;
        case MusicPlace::Rooms:
            break;
    }
    return listMusicMainMenu;
}

// NONE gives a null clip, which PlayAudioClip ignores.
Clip SoundManager::makeupSound(core::TYPE_MAKEUP kind) const {
    switch (kind) {
        case core::TYPE_MAKEUP::MASCARA:
            return makeupMascara;
        case core::TYPE_MAKEUP::LIPSTICK:
            return makeupLipstick;
        case core::TYPE_MAKEUP::CONTOURING:
            return makeupContour;
        case core::TYPE_MAKEUP::LENS:
            return makeupLens;
        case core::TYPE_MAKEUP::EYELASHES:
            return makeupLashes;
        case core::TYPE_MAKEUP::NONE:
            break;
    }
    return nullptr;
}

Clip SoundManager::cleanSound(core::TYPE_CLEAN kind) const {
    return kind == core::TYPE_CLEAN::CREAM ? makeupCream : makeupSponge;
}

void SoundManager::PlayTypeKey() {
    const double now = engine().time().realTime;
    // The time is measured from the last key accepted, not the last one asked for. With a gap of
    // 0.05 s, keys at 0, 0.03 and 0.06 play, drop and play, so fast typing still clicks steadily.
    if (lastTypeKey_ >= 0 && now - lastTypeKey_ < kTypeKeySeconds) return;
    lastTypeKey_ = now;
    PlayAudioClip(typeKey);
}

void SoundManager::PlayBackgroundSound(const TrackList& list) {
    if (!core::Module::musicFx()) return;
    AudioPlayer* music = musicPlayer("music not started");
    if (!music) return;
    if (!music->clip) {
        // Nothing to fade from: the track starts at once.
        music->clip = pickTrack(list, "PlayBackgroundSound");
        if (music->clip) music->play();
        return;
    }
    // The list is captured by copy, because the swap happens halfway through the fade, long after
    // this call has returned. The player is fetched again there, as it may have gone by then.
    restartFade([this, list] {
        AudioPlayer* player = backGroundSound.get();
        if (!player) return;
        player->clip = pickTrack(list, "PlayBackgroundSound");
        if (player->clip) player->play();
    });
}

// place_ is left alone, so UpdateSoundBG can start the same place again. The track is stopped and
// cleared only at the bottom of the fade.
void SoundManager::StopMusicSound() {
    crossFading_ = true;  // the other places' music fades out with it
    if (!musicPlayer("music not stopped")) return;
    restartFade([this] {
        if (AudioPlayer* player = backGroundSound.get()) {
            player->stop();
            player->clip.reset();
        }
    });
}

void SoundManager::SoundBackground() {
    if (place_ != MusicPlace::Rooms) {
        if (AudioPlayer* music = playerFor(place_)) music->setVolume(volSound);
        return;
    }
    if (AudioPlayer* music = musicPlayer("volume not set")) music->setVolume(volSound);
}

void SoundManager::UpdateVolume() {
    volSound = kVolume;
    SoundBackground();
}

// The lists are replaced, not added to, so this can be called again when more clips have arrived.
// In a language other than English the intro keeps engOSound unless the folder has a clip of the
// expected name.
void SoundManager::GetVoiceSound() {
    platform::Resources* resources = platform::Resources::current();
    if (!resources) {
        platform::logWarning("SoundManager: no content loaded; the voice lines stay empty");
        return;
    }
    const platform::Localization* texts = platform::Localization::current();
    const std::string language = texts ? texts->language() : "en";
    // Unreadable files are logged by the loader and left out; the others still speak.
    listVoiceSoundEng = resources->loadAll<platform::AudioClip>(conversationFolder(language));
    listDiarySoundEng = resources->loadAll<platform::AudioClip>(diaryFolder(language));
    introVoice = engOSound;
    if (language != "en") {
        for (const Clip& clip : resources->loadAll<platform::AudioClip>("Sound/Intro/" + language + "/"))
            if (clip->name() == "first_play_intro") introVoice = clip;
    }
}

// English sits in the base folder and other languages in their own: "fr" gives
// "Sound/fr/Conversation/".
std::string SoundManager::conversationFolder(const std::string& language) {
    return language == "en" ? kConversationFolder : "Sound/" + language + "/Conversation/";
}

std::string SoundManager::diaryFolder(const std::string& language) {
    return language == "en" ? kDiaryFolder : "Sound/" + language + "/Diary/";
}

Routine SoundManager::IEFadeInSound(Handle<AudioPlayer> player, float duration, core::DeCallBack callback) {
    // The player is checked at every step: it may go while the fade runs.
    auto setVolume = [&player](float volume) {
        if (player) player->setVolume(volume);
    };
    // Half the time goes down and half up: with a duration of 1, the volume is at half after 0.25
    // s, and the callback runs at 0.5 s. A duration of 0 skips both loops, so nothing is divided
    // by zero and the callback still runs.
    const float half = duration * 0.5f;
    float t = 0;
    while (t < half) {
        t += engine().time().deltaTime;
        setVolume(volSound * (1 - std::clamp(t / half, 0.0f, 1.0f)));
        co_await platform::nextFrame();
    }
    setVolume(0);
    // Called at silence, so a change of track is not heard as a cut.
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

// `what` tells the log which action was dropped for want of a player; callers must still test for
// null.
AudioPlayer* SoundManager::musicPlayer(const char* what) const {
    AudioPlayer* music = backGroundSound.get();
    if (!music) platform::logWarning(std::string("SoundManager: no music player linked; ") + what);
    return music;
}

namespace {

// An index into a list of `size` (> 0), from the game's random numbers.
std::size_t randomIndex(std::size_t size) {
    // Both bounds are inclusive, hence size - 1. A size of 0 would wrap round to a huge bound, so
    // callers turn empty lists away first.
    std::uniform_int_distribution<std::size_t> index(0, size - 1);
    return index(core::Module::mRandom());
}

}  // namespace

Clip SoundManager::pick(const ClipList& list, const char* what) {
    if (list.empty()) {
        platform::logWarning(std::string("SoundManager: ") + what + " with an empty list of clips");
        return nullptr;
    }
    return list[randomIndex(list.size())];
}

// Null means an empty list or a track that didn't load. Only the second sets a retry, since an
// empty list won't fill by waiting.
Clip SoundManager::pickTrack(const TrackList& list, const char* what) {
    if (list.empty()) {
        platform::logWarning(std::string("SoundManager: ") + what + " with an empty list of tracks");
        return nullptr;
    }
    const std::string& path = list[randomIndex(list.size())];
    platform::Resources* resources = platform::Resources::current();
    platform::ContentErrors why;
    Clip track = resources ? resources->load<platform::AudioClip>(path, &why) : nullptr;
    if (track) return track;
    // Said once a track: in the browser the music arrives after the first frame.
    if (path != missingTrack_)
        platform::logInfo("SoundManager: the track '" + path + "' is not there yet" +
                          (why.empty() ? "" : " (" + why.front().describe() + ")") + "; it starts once it is");
    // Only the last missing track is remembered: picks of A, A and B log twice.
    missingTrack_ = path;
    retryIn_ = kTrackRetrySeconds;
    return nullptr;
}

void SoundManager::retryMissingTrack() {
    // Cleared before startPlace, which may fail again and set a new wait that a later reset would
    // wipe out. The retry serves the place that is current now and picks afresh, so it may start
    // another track; a player that already has a clip is left as it is.
    retryIn_ = -1;
    // With the music off there is nothing to start; turning it on asks again.
    if (!core::Module::musicFx()) return;
    // From silence, brought up as a cross-fade would (the rooms' own fade, when it runs, has it).
    startPlace(place_, true);
    crossFading_ = true;
}

// Takes a member pointer, so the clip is read only once a manager is known to exist. Without one
// this does nothing, as with the two functions below.
void playEffect(Clip SoundManager::*which) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioClip(sound->*which);
}

void playMusicFor(MusicPlace place) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayMusicFor(place);
}

void playTypeKey() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayTypeKey();
}

}  // namespace audio
