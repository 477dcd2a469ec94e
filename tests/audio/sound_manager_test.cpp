/*
 * Drives a sound manager frame by frame against a recording audio device and checks what was
 * started, at which volume and when. The fixture builds the manager with its players as child
 * objects, and the tests then flip the music and sound switches, ask for tracks or places, and
 * step the engine. Fades are judged from per-frame samples of the music player, starts from the
 * device's records. A manager needs one step after it is made before its music plays, so most
 * tests step once before they act.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_components.h"
#include "audio/audio_fixture.h"
#include "audio/audio_helper.h"
#include "platform/util/log.h"
#include "platform/content/content_check.h"
#include "platform/content/template_asset.h"

using namespace audio;
using core::Module;
using platform::AudioPlayer;
using platform::RecordingAudioDevice;

namespace {

// Supplies two long tracks for the music and two short clips for the effects, written as real
// sound files in the scratch content before a manager exists. The helpers below build the manager
// and read back what it did.
class SoundManagerTest : public audio_testing::AudioTest {
protected:
    SoundManagerTest() {
        tracks = {clip("Music/TrackA", 30), clip("Music/TrackB", 30)};
        button = clip("Sfx/Button", 0.2);
        jingle = clip("Sfx/Jingle", 0.5);
    }

    // A sound manager with its effects and music players as children, as in the boot scene.
    SoundManager& make(const std::string& name = "SoundManager") {
        platform::Object& o = engine.createObject(name);
        // The object stays inactive while it is put together, so the manager first becomes active
        // with its players, lists and clips already in place.
        o.setActive(false);
        auto& effects = engine.createObject("Effects", &o).addComponent<AudioPlayer>();
        auto& music = engine.createObject("Music", &o).addComponent<AudioPlayer>();
        music.loop = true;
        auto& sound = o.addComponent<SoundManager>();
        sound.audioSource = &effects;
        sound.backGroundSound = &music;
        // Music is listed by path and loaded when it is played, while the effects below are handed
        // over as loaded clips.
        for (const Clip& t : tracks) sound.listMusicMainMenu.push_back(t->resourcePath());
        sound.listDialogWin = {jingle};
        sound.mainButton = button;
        sound.cameraShot = button;
        o.setActive(true);
        return sound;
    }

    // What the music player looked like at one moment. Volume and clip come from the player, while
    // the starts come from the device, so a switch of track shows even if both tracks have the
    // same state.
    struct Sample {
        float volume;
        bool hasClip;
        bool playing;
        std::size_t starts;  // music voices started since sampling began
    };
    // The music player now, then after each of `frames` frames.
    std::vector<Sample> sampleMusic(SoundManager& sound, int frames) {
        // Starts are counted from this position on, so music begun earlier does not count. The
        // records must not be cleared while sampling runs.
        const std::size_t recordsBefore = device.records().size();
        std::vector<Sample> out;
        auto take = [&] {
            const AudioPlayer& music = *sound.backGroundSound;
            const auto& r = device.records();
            // Looping tells music from effects here: the music players loop and the effects do
            // not.
            const auto starts = std::count_if(
                r.begin() + std::ptrdiff_t(recordsBefore), r.end(),
                [](const auto& x) { return x.action == RecordingAudioDevice::Action::Start && x.loop; });
            out.push_back({music.volume, bool(music.clip), music.isPlaying(), std::size_t(starts)});
        };
        // The first sample is taken before any step, so it shows what the call just made did at
        // once. The result has one entry more than `frames`: 150 frames give samples 0 to 150.
        take();
        for (int i = 0; i < frames; ++i) {
            run.step();
            take();
        }
        return out;
    }
    // The first sample from `from` on that satisfies `test`, or -1.
    template <class F>
    static int firstWhere(const std::vector<Sample>& s, int from, F test) {
        for (int i = from; i < int(s.size()); ++i)
            if (test(s[std::size_t(i)])) return i;
        // A miss gives -1, which the callers' lower bounds turn into a failure before the value is
        // used as an index.
        return -1;
    }
    // The tests accept either track, since the pick from a list of two is left to the manager.
    bool isTrack(const std::string& path) const {
        return std::any_of(tracks.begin(), tracks.end(),
                           [&](const Clip& c) { return c->resourcePath() == path; });
    }
    // Searches backwards for the newest start, skipping stops and other actions. The pointer leads
    // into the device's records, so the tests fetch it anew instead of keeping it.
    const RecordingAudioDevice::Record* lastStart() const {
        const auto& r = device.records();
        for (auto it = r.rbegin(); it != r.rend(); ++it)
            if (it->action == RecordingAudioDevice::Action::Start) return &*it;
        return nullptr;
    }

    ClipList tracks;
    Clip button, jingle;
};

constexpr float kFull = SoundManager::kVolume;
constexpr float kStep = kFull / 60;  // one frame of a 1-second ramp at 60 frames a second

// Covers a whole switch: 150 frames are 2.5 seconds, enough for one second down, one second up and
// a stretch at the top that shows the volume stays there.
TEST_F(SoundManagerTest, ASwitchFadesDownOverOneSecondSwitchesAtTheBottomAndComesBackUp) {
    SoundManager& sound = make();
    run.step();  // starts: a first track at once, no fade
    ASSERT_TRUE(sound.backGroundSound->isPlaying());
    ASSERT_TRUE(lastStart() && isTrack(lastStart()->clip));
    EXPECT_FLOAT_EQ(lastStart()->volume, kFull);

    sound.PlayBackgroundSound(sound.listMusicMainMenu);
    const auto s = sampleMusic(sound, 150);

    // Down in a straight line, one frame's share per frame, on the old track.
    for (int k = 0; k < 58; ++k) {
        // The fade takes its first step within the call itself, so sample 0 is already at 59/60 of
        // full volume and sample 57 at 2/60. The last two samples before the bottom are left to
        // the looser bounds below.
        EXPECT_NEAR(s[k].volume, kFull * (1 - (k + 1) / 60.0f), 1e-4) << "frame " << k;
        EXPECT_EQ(s[k].starts, 0u);
    }
    // The bottom is found by the first new start and not by the volume. One frame either side of
    // 60 is allowed for rounding in the summed frame times.
    const int bottom = firstWhere(s, 0, [](const Sample& x) { return x.starts > 0; });
    ASSERT_GE(bottom, 59);
    EXPECT_LE(bottom, 61) << "the switch comes after 1 s";
    EXPECT_NEAR(s[bottom - 1].volume, 0, 1e-4);
    EXPECT_TRUE(isTrack(lastStart()->clip));
    // The record keeps the volume at the moment of the start, which is 0. The sample of the same
    // frame is already one step up, at 1/60, as the loop below expects.
    EXPECT_FLOAT_EQ(lastStart()->volume, 0) << "the new track starts silent";
    EXPECT_TRUE(lastStart()->loop);

    // Up again over the next second, ending at the full volume and staying there.
    for (int k = bottom; k < bottom + 58; ++k)
        EXPECT_NEAR(s[k].volume, kFull * (k - bottom + 1) / 60.0f, 1e-4) << "frame " << k;
    // The comparison is exact on purpose: the ramp has to end on the full volume itself, not
    // merely close to it.
    const int top = firstWhere(s, bottom, [](const Sample& x) { return x.volume == kFull; });
    ASSERT_GE(top, bottom + 58);
    EXPECT_LE(top, bottom + 61);
    for (int k = top; k < int(s.size()); ++k) EXPECT_EQ(s[k].volume, kFull);
    EXPECT_FALSE(sound.coFadeBackgroundSound.running());
    // A single start over the whole run shows that the switch happened once.
    EXPECT_EQ(s.back().starts, 1u);
    EXPECT_TRUE(s.back().playing);
}

// The places' players beside the rooms' one, as in the boot scene.
void addPlaces(SoundManager& sound, std::string storyTrack) {
    // Called after make(), so the manager is already active when it gets this second player. The
    // player becomes a child of the manager's object, like the first two.
    platform::Object& o = sound.object();
    auto& story = o.engine().createObject("StoryMusic", &o).addComponent<AudioPlayer>();
    story.loop = true;
    sound.storySound = &story;
    // With a single track in the list, the choice for the story is fixed and the tests can name
    // it.
    sound.listMusicGamePlay = {std::move(storyTrack)};
}

// Turning back in the middle of a cross-fade must reverse it and not begin a new one. Both players
// are sounding at the turn, and the rooms' player still holds its clip.
TEST_F(SoundManagerTest, BackToARoomWhoseTrackIsStillFadingOutBringsThatTrackBackUp) {
    SoundManager& sound = make();
    addPlaces(sound, clip("Music/Story", 30)->resourcePath());
    run.step();
    const std::string roomTrack = sound.backGroundSound->clip->resourcePath();

    sound.PlayMusicFor(MusicPlace::Story);
    run.runSeconds(0.5);  // a quarter of the way
    ASSERT_TRUE(sound.storySound->isPlaying());
    ASSERT_GT(sound.backGroundSound->volume, 0);
    // Both tracks have started by now, so a start recorded after this point would be a restart
    // from the beginning.
    device.clearRecords();
    sound.PlayMusicFor(MusicPlace::Rooms);
    run.runSeconds(3);

    EXPECT_EQ(sound.backGroundSound->clip->resourcePath(), roomTrack) << "the same track, where it was";
    EXPECT_FLOAT_EQ(sound.backGroundSound->volume, kFull);
    EXPECT_FALSE(sound.storySound->clip) << "the story's track faded out and was let go";
    for (const auto& r : device.records()) EXPECT_NE(r.action, RecordingAudioDevice::Action::Start) << r.clip;
}

TEST_F(SoundManagerTest, APlaceWithoutItsPlayerOrTracksLeavesTheMusicAsItIs) {
    SoundManager& sound = make();
    run.step();
    // A request that cannot be met is dropped whole: the place stays Rooms as well, as the check
    // at the end shows.
    sound.PlayMusicFor(MusicPlace::Diary);  // no diary player
    addPlaces(sound, "");
    // The helper fills the list, so it is emptied again to leave a player without tracks.
    sound.listMusicGamePlay.clear();
    sound.PlayMusicFor(MusicPlace::Story);  // a player, no tracks
    run.runSeconds(3);
    EXPECT_EQ(sound.musicPlace(), MusicPlace::Rooms);
    EXPECT_TRUE(sound.backGroundSound->isPlaying());
    EXPECT_FLOAT_EQ(sound.backGroundSound->volume, kFull);
}

// In the browser the music arrives after the game has started: the game plays on without it, and
// each place's track fades in once its file is there.
TEST_F(SoundManagerTest, ATrackNotThereYetStartsOnceItIsWhileTheGamePlaysOn) {
    SoundManager& sound = make();
    // Set before the first step, so the manager goes looking for this track when it starts. Its
    // file is written further down.
    sound.listMusicMainMenu = {"Music/Late"};
    addPlaces(sound, "Music/LateStory");
    run.runSeconds(2);
    EXPECT_FALSE(sound.backGroundSound->clip);
    EXPECT_EQ(device.playingCount(), 0u);
    sound.PlayAudioClip(sound.mainButton);
    ASSERT_TRUE(lastStart());
    EXPECT_EQ(lastStart()->clip, "Sfx/Button") << "the effects do not wait for the music";

    writeWav("Music/Late", 30);
    // One retry interval and a tenth of a second more, so that at least one retry falls after the
    // file has appeared.
    run.runSeconds(SoundManager::kTrackRetrySeconds + 0.1);
    ASSERT_TRUE(sound.backGroundSound->isPlaying());
    EXPECT_EQ(sound.backGroundSound->clip->resourcePath(), "Music/Late");
    EXPECT_LT(sound.backGroundSound->volume, kFull / 2) << "it comes up from silence";
    run.runSeconds(SoundManager::kCrossFadeSeconds);
    EXPECT_FLOAT_EQ(sound.backGroundSound->volume, kFull);

    // The stories' track is not in: the rooms' music goes down all the same, and the story's
    // comes up once it arrives.
    sound.PlayMusicFor(MusicPlace::Story);
    // The extra second leaves room for the old track to be let go after its fade. The rooms'
    // player has lost its clip by then although nothing has replaced it.
    run.runSeconds(SoundManager::kCrossFadeSeconds + 1);
    EXPECT_FALSE(sound.backGroundSound->clip);
    EXPECT_FALSE(sound.storySound->isPlaying());
    writeWav("Music/LateStory", 30);
    // Long enough for a retry to find the file and for the whole fade up after it.
    run.runSeconds(SoundManager::kTrackRetrySeconds + SoundManager::kCrossFadeSeconds + 0.1);
    ASSERT_TRUE(sound.storySound->isPlaying());
    EXPECT_EQ(sound.storySound->clip->resourcePath(), "Music/LateStory");
    EXPECT_FLOAT_EQ(sound.storySound->volume, kFull);
}

// The fade towards a stop is half done when the music is wanted again. A new switch must replace
// it, or the old routine would stop the player when it reached the bottom.
TEST_F(SoundManagerTest, MusicBackOnDuringTheFadeOutRestartsTheFadeFromTheTop) {
    SoundManager& sound = make();
    run.step();
    Module::musicFx(false);
    // Flipping the switch is one step and telling the manager to act on it is another, so the
    // tests make both calls each time.
    sound.UpdateSoundBG();
    run.runFrames(30);
    // Thirty of sixty frames are half the way down. Two steps of tolerance cover the step taken
    // within the call and rounding.
    ASSERT_NEAR(sound.backGroundSound->volume, kFull / 2, 2 * kStep);
    ASSERT_TRUE(sound.backGroundSound->clip) << "half way down the old track is still there";

    Module::musicFx(true);
    sound.UpdateSoundBG();
    // Sample 0 shows the jump: the volume goes from about half back to the top, less the one step
    // taken in the call.
    const auto s = sampleMusic(sound, 150);

    // The new fade runs its whole second down: the stop of the old one never comes.
    EXPECT_NEAR(s[0].volume, kFull - kStep, 1e-4);
    // This holds across the switch too, so the player is not seen empty or silent between the two
    // tracks.
    for (const Sample& x : s) {
        EXPECT_TRUE(x.hasClip);
        EXPECT_TRUE(x.playing);
    }
    const int bottom = firstWhere(s, 0, [](const Sample& x) { return x.starts > 0; });
    EXPECT_GE(bottom, 59);
    EXPECT_LE(bottom, 61);
    EXPECT_TRUE(isTrack(lastStart()->clip));
    const int top = firstWhere(s, bottom, [](const Sample& x) { return x.volume == kFull; });
    EXPECT_GE(top, bottom + 58);
    EXPECT_LE(top, bottom + 61);
    EXPECT_EQ(s.back().volume, kFull);
    EXPECT_EQ(s.back().starts, 1u);
}

// Follows the other way out of a fade: nobody asks for music before the bottom, so the player is
// stopped and its clip let go. The next start then has no old track to fade and begins at full
// volume.
TEST_F(SoundManagerTest, MusicOffStopsAtTheBottomOfTheFadeAndOnAgainStartsAtOnce) {
    SoundManager& sound = make();
    run.step();
    Module::musicFx(false);
    sound.UpdateSoundBG();
    const auto s = sampleMusic(sound, 150);

    const int stopped = firstWhere(s, 0, [](const Sample& x) { return !x.playing; });
    ASSERT_GE(stopped, 59);
    EXPECT_LE(stopped, 61) << "stops after 1 s down";
    EXPECT_NEAR(s[stopped - 1].volume, 0, 1e-4);
    EXPECT_TRUE(s[stopped - 1].hasClip);
    for (int k = stopped; k < int(s.size()); ++k) {
        EXPECT_FALSE(s[k].playing);
        EXPECT_FALSE(s[k].hasClip);
    }
    // The fade ended at 0, but the volume is put back once the player is empty. Without that, the
    // direct start below would be silent.
    EXPECT_EQ(s.back().volume, kFull) << "left ready for the next start";
    EXPECT_EQ(s.back().starts, 0u);

    // Asking for a track directly must respect the switch as well, not just the update call.
    sound.PlayBackgroundSound(sound.listMusicMainMenu);
    EXPECT_FALSE(sound.backGroundSound->clip) << "nothing while the music is off";

    Module::musicFx(true);
    sound.UpdateSoundBG();
    ASSERT_TRUE(sound.backGroundSound->isPlaying());
    EXPECT_TRUE(isTrack(lastStart()->clip));
    EXPECT_FLOAT_EQ(lastStart()->volume, kFull);
    // No fade is running, so the full volume comes from the start itself; the 30 frames after it
    // show that nothing pulls it down later.
    EXPECT_FALSE(sound.coFadeBackgroundSound.running());
    run.runFrames(30);
    EXPECT_EQ(sound.backGroundSound->volume, kFull);
}

TEST_F(SoundManagerTest, EffectsAreSilentWhileTheSoundIsOffAndTheMusicPlaysOn) {
    SoundManager& sound = make();
    platform::Object& o = engine.createObject("Button");
    // The helper holds a clip of its own but plays it through the manager, so it obeys the same
    // switch and also sets the manager's current clip.
    auto& helper = o.addComponent<AudioHelper>();
    helper.clip = jingle;
    run.step();
    // The music's own start is in the records by now. Clearing them lets the checks below count
    // effects alone.
    device.clearRecords();

    Module::soundFx(false);
    sound.PlayAudioClip(sound.mainButton);
    sound.PlayRandomAudioClip(sound.listDialogWin);
    sound.PlayWin();
    sound.PlayAudioClip(sound.cameraShot);
    helper.OnClick();
    EXPECT_TRUE(device.records().empty());
    EXPECT_FALSE(sound.currentPlayAudioClip);
    EXPECT_TRUE(sound.backGroundSound->isPlaying());

    Module::soundFx(true);
    // The sound is on again here, so the silence comes from the null clip, which is ignored
    // without an error.
    sound.PlayAudioClip(nullptr);
    EXPECT_TRUE(device.records().empty());
    sound.PlayAudioClip(sound.mainButton);
    helper.OnClick();
    ASSERT_EQ(device.records().size(), 2u);
    for (const auto& r : device.records()) {
        EXPECT_EQ(r.action, RecordingAudioDevice::Action::Start);
        EXPECT_FLOAT_EQ(r.volume, kFull);
        EXPECT_FALSE(r.loop);
    }
    EXPECT_EQ(device.records()[0].clip, "Sfx/Button");
    EXPECT_EQ(device.records()[1].clip, "Sfx/Jingle");
    // Clearing the records does not stop what is playing, so the count is the music and two
    // effects. No frame has passed since they began, so neither has ended.
    EXPECT_EQ(device.playingCount(), 3u) << "the two effects overlap over the music";
    EXPECT_EQ(sound.currentPlayAudioClip, jingle);
}

TEST_F(SoundManagerTest, ADelayedSoundWaitsAndReadsTheSwitchWhenItsTimeComes) {
    SoundManager& sound = make();
    run.step();
    device.clearRecords();
    // Lists each start, music included. That works because the music is already running and its
    // start has been cleared.
    auto effectsStarted = [&] {
        std::vector<std::string> out;
        for (const auto& r : device.records())
            if (r.action == RecordingAudioDevice::Action::Start) out.push_back(r.clip);
        return out;
    };

    // The delay of 0.5 seconds is 30 frames at 60 a second: nothing after 25 frames, the sound
    // after 35.
    sound.startRoutine(sound.PlaySoundDelay(0.5f, jingle));
    run.runFrames(25);
    EXPECT_TRUE(effectsStarted().empty());
    run.runFrames(10);
    EXPECT_EQ(effectsStarted(), std::vector<std::string>{"Sfx/Jingle"});

    device.clearRecords();
    sound.startRoutine(sound.PlaySoundDelay(0.5f, jingle));
    // The sound goes off after the wait has begun and is still off at frame 30, when the clip is
    // due. A check made at the call alone would let it play.
    Module::soundFx(false);
    run.runFrames(40);
    // Another 40 frames with the sound on show that the missed clip is not made up for.
    Module::soundFx(true);
    run.runFrames(40);
    EXPECT_TRUE(effectsStarted().empty()) << "dropped, not kept for later";
}

TEST_F(SoundManagerTest, VoiceLinesAreLoadedFromTheirFoldersAndNamedByTheirKeys) {
    writeWav("Sound/EngConversation/story1_hello", 0.1);
    writeWav("Sound/EngConversation/story1_bye", 0.1);
    writeWav("Sound/EngConversation/extra/story2_wave", 0.1);
    // It has the name of a sound file but no sound in it. Loading must log it and go on with the
    // others, leaving it out of the list.
    write("Sound/EngConversation/broken.wav", "not a sound");
    write("Sound/EngConversation/notes.txt", "for the voice actors");
    writeWav("Sound/EngDiary/diary_1", 0.1);
    writeWav("Sound/Other/stray", 0.1);

    // Capturing starts before the manager is made, because the lines are loaded while it comes up.
    platform::LogCapture log;
    SoundManager& sound = make();
    run.step();

    auto names = [](const ClipList& list) {
        std::vector<std::string> out;
        for (const Clip& c : list) out.push_back(c->name());
        return out;
    };
    // The expected order follows the path, so the file in the `extra` folder comes first, while
    // the name is the last part of the path alone. The text file and the broken sound are absent.
    EXPECT_EQ(names(sound.listVoiceSoundEng),
              (std::vector<std::string>{"story2_wave", "story1_bye", "story1_hello"}));
    EXPECT_EQ(names(sound.listDiarySoundEng), (std::vector<std::string>{"diary_1"}));
    EXPECT_TRUE(log.contains("broken", platform::LogLevel::Error)) << "the unreadable file is named";
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerPlaysAndItsMusicGoesOnAcrossTheSceneChange) {
    SoundManager& first = make("Sound");
    // A handle turns empty when its object is destroyed, so the test can ask about the duplicate
    // after it is gone. A plain reference could not be used for that.
    platform::Handle<SoundManager> second = &make("SoundAgain");
    run.runFrames(2);
    EXPECT_EQ(SoundManager::Instance.get(), &first);
    EXPECT_FALSE(second) << "the duplicate removed itself";
    EXPECT_EQ(device.playingCount(), 1u) << "one music track, from the first";

    engine.resetActiveScene("MainGame");
    run.runFrames(2);
    // Checked before `first` is used again, since that reference is good only if the manager
    // outlived the scene change.
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_TRUE(first.backGroundSound->isPlaying());
    EXPECT_EQ(device.playingCount(), 1u);
}

TEST_F(SoundManagerTest, TheAuthoredManagerLinksItsPlayersAndClipsAndStartsTheMusic) {
    // The component types must be registered before the template is loaded, or their names in the
    // JSON would mean nothing.
    registerAudioComponents();
    // The players are named as object and component, and they are children listed after the
    // manager that refers to them. The links can therefore be settled only once the whole tree is
    // built.
    write("Boot/Sound.template.json", R"({
        "name": "SoundManager",
        "components": [{"type": "SoundManager", "listMusicMainMenu": ["Music/TrackA"], "mainButton": "Sfx/Button",
                        "audioSource": "Effects#AudioPlayer", "backGroundSound": "Music#AudioPlayer"}],
        "children": [{"name": "Effects", "components": [{"type": "AudioPlayer"}]},
                     {"name": "Music", "components": [{"type": "AudioPlayer", "loop": true}]}]
    })");
    auto authored = resources->load<platform::Template>("Boot/Sound");
    ASSERT_TRUE(authored);
    engine.instantiate(*authored->root());
    run.step();

    ASSERT_TRUE(SoundManager::Instance);
    SoundManager& sound = *SoundManager::Instance;
    ASSERT_TRUE(sound.backGroundSound && sound.backGroundSound->isPlaying());
    // The list has one track, so its path can be checked exactly.
    EXPECT_EQ(sound.backGroundSound->clip->resourcePath(), "Music/TrackA");
    sound.PlayAudioClip(sound.mainButton);
    EXPECT_EQ(lastStart()->clip, "Sfx/Button");
}

// Tracks are read only when they play, so the validator checks that each named track exists.
TEST_F(SoundManagerTest, TheValidatorNamesATrackThatDoesNotExist) {
    registerAudioComponents();
    // The first track exists, written by the fixture, and the second does not. Exactly one line
    // must come out, which also shows that a good track is not reported.
    write("Boot/Sound.template.json", R"({
        "name": "Sound",
        "children": [{"name": "Services", "components": [{"type": "SoundManager",
            "listMusicMainMenu": ["Music/TrackA"], "listMusicGamePlay": ["Music/Gone"]}]}]
    })");
    std::vector<std::string> found;
    // The check runs over the whole scratch content, so findings about other things are left out
    // here.
    for (const std::string& line : platform::reportLines(platform::checkContent(*resources)))
        if (line.find("SoundManager") != std::string::npos) found.push_back(line);
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    // The line has to lead a reader to the mistake: the template, the object inside it, the field
    // and the missing path.
    EXPECT_NE(found[0].find("Boot/Sound"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("Services"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("listMusicGamePlay"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("no sound 'Music/Gone'"), std::string::npos) << found[0];
}

}  // namespace
