// Sound: clips read from WAV or Ogg Vorbis files, the device that plays them, and the player
// component the game puts on its objects. The game uses two players: one for effects (one-shots
// that overlap) and one for music (one looping clip, faded by tweening its volume).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/scene/component.h"
#include "platform/util/content_error.h"
#include "platform/util/service_slot.h"

namespace platform {

enum class AudioFormat { Wav, OggVorbis };

// What a sound file holds, read from its headers; the samples are left to the back end.
class AudioClip : public Asset {
public:
    AudioClip(std::filesystem::path file, AudioFormat format, double lengthSeconds, int sampleRate,
              int channels);

    // Reads the header of a WAV (PCM or float samples) or Ogg Vorbis file, recognised by its
    // contents rather than its name. Null, with a ContentError naming the file, when the file
    // cannot be read or holds something else.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string resourcePath,
                                           ContentErrors& errors);

    const std::filesystem::path& file() const { return file_; }
    AudioFormat format() const { return format_; }
    double lengthSeconds() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

private:
    std::filesystem::path file_;
    AudioFormat format_;
    double length_;
    int sampleRate_;
    int channels_;
};

// A sound being played. Ids are never reused in a process, so an old id (even one from another
// device) names nothing and is safe to stop.
using VoiceId = std::uint32_t;  // 0: no voice

class RecordingAudioDevice;

// The back end that makes the sound. One is in use per process (current(); none set: a recording
// one, so the game runs without a sound card); it is told the frame's real time once per frame by
// whoever runs the engine. Voices belong to the device that started them: switch devices while
// nothing plays.
class AudioDevice : public ServiceSlot<AudioDevice, RecordingAudioDevice> {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Volumes are 0..1. The device copies what it needs from the clip.
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // False once the voice was stopped or its clip has played to the end.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void advance(float realSeconds) = 0;

    // Holds every voice where it is (the window lost focus, the tab was hidden), or lets them all
    // go on. Voices started meanwhile wait too; a held voice is still playing.
    void pauseAll(bool paused);
    bool paused() const { return paused_; }

protected:
    static VoiceId newVoiceId();
    // What the back end does to hold or release its voices; called on a change only.
    virtual void holdAll(bool /*paused*/) {}

private:
    bool paused_ = false;
};

// Plays nothing and writes down what it was asked to do.
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Action { Start, Stop, Volume, End };  // End: a clip played to its end
    struct Record {
        Action action;
        VoiceId voice;
        std::string clip;  // the clip's resource path
        float volume;
        bool loop;
        double time;  // seconds of advance() since the device was made
    };

    VoiceId start(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    // Moves the clock on and ends voices that are not looping once their clip's length has passed.
    void advance(float realSeconds) override;

    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    double time() const { return time_; }
    std::size_t playingCount() const { return voices_.size(); }
    // What plays now: each voice's clip (resource path), volume and loop flag, oldest first.
    struct Playing {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Playing> playing() const;

private:
    struct Voice {
        VoiceId id;
        std::string clip;
        double length;
        double played = 0;
        float volume;
        bool loop;
    };
    Voice* voice(VoiceId id);
    void record(Action action, const Voice& v) {
        records_.push_back({action, v.id, v.clip, v.volume, v.loop, time_});
    }

    std::vector<Voice> voices_;  // the ones playing
    std::vector<Record> records_;
    double time_ = 0;
};

// Plays clips from an object.
//
// - play() starts `clip` on the player's own voice, stopping the one before; stop() stops it.
// - playOneShot() starts a voice of its own each time, so effects overlap; play() and stop()
//   leave them ringing out (a tap sound is not cut short by the next one).
// - setVolume() reaches the playing voices at once; a one-shot keeps its scale.
// - Deactivating or destroying the object (or disabling the player) stops every voice of the
//   player, and reactivating does not resume them: a screen that is hidden goes quiet. Playing is refused
//   (with a warning) while the player is not active and enabled.
// - A clone copies the settings, never the voices.
class AudioPlayer : public ComponentOf<AudioPlayer> {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnStart = false;

    void play();
    void stop();
    void playOneShot(const AudioClip& clip, float volumeScale = 1);
    // Whether the player's own voice is playing (one-shots are not counted).
    bool isPlaying() const;
    void setVolume(float volume);

    void OnStart() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    const char* typeName() const override { return "AudioPlayer"; }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    // The voices this player started; a copy starts with none.
    struct Voices {
        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) = delete;
        VoiceId own = 0;
        std::vector<OneShot> oneShots;
    };
    bool mayPlay(const char* what) const;
    void stopAll();
    void forgetEndedOneShots();

    Voices voices_;
};

}  // namespace platform
