// Sound through SDL_mixer. Every voice, music included, is a decoded chunk on a mixer channel of
// its own; clips are decoded from their file (WAV or Ogg Vorbis) the first time they play and kept
// by file while the device lives.
//
// Without a sound card (the audio driver or the output does not open) the device is silent: it
// warns once and keeps its voices by clip length, as the recording device does, so the game sees
// the same answers. SDL_AUDIODRIVER=dummy opens a real mixer that plays into nothing.
//
// SDL_mixer is global: one device per process, on the main thread.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/audio.h"

namespace backend_sdl {

class SdlAudioDevice : public platform::AudioDevice {
public:
    // Opens SDL's audio and the mixer on the default output.
    SdlAudioDevice();
    ~SdlAudioDevice() override;

    // 0 (with an error, once per file) when the clip's file does not decode.
    platform::VoiceId start(const platform::AudioClip& clip, float volume, bool loop) override;
    void stop(platform::VoiceId voice) override;
    void setVolume(platform::VoiceId voice, float volume) override;
    bool isPlaying(platform::VoiceId voice) const override;
    // Ends silent voices whose clip has run out; the mixer keeps its own time.
    void advance(float realSeconds) override;

    // True when no output opened and nothing is heard.
    bool silent() const { return !mixerOpen_; }
    // The mixer channel the voice was started on, or -1 (silent, stopped, or the channel has been
    // taken by a later voice).
    int channelOf(platform::VoiceId voice) const;

private:
    void holdAll(bool hold) override;

    struct SilentVoice {
        platform::VoiceId id;
        double length;
        double played;
        bool loop;
    };
    Mix_Chunk* chunkFor(const platform::AudioClip& clip);
    int freeChannel();

    bool mixerOpen_ = false;
    // By mixer channel: the voice last started on it. A channel whose voice ended keeps the id
    // until it is taken, so the old id is told apart from the next voice there.
    std::vector<platform::VoiceId> owners_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null: it did not decode
    std::vector<SilentVoice> silentVoices_;
};

}  // namespace backend_sdl
