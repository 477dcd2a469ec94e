// Sound in a browser through OpenAL (Web Audio underneath): each voice an OpenAL source on a buffer
// decoded whole from its clip's file, Ogg Vorbis by stb_vorbis and WAV read here, and kept by file.
// As on the desktop, music is a voice like any other, so it fades and stops the same way; a page
// that is hidden holds every voice.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <unordered_map>

#include "platform/device/audio.h"

namespace backend_web {

class WebAudioDevice : public platform::AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;

    // 0 (with an error, once per file) when the clip's file does not decode.
    platform::VoiceId start(const platform::AudioClip& clip, float volume, bool loop) override;
    void stop(platform::VoiceId voice) override;
    void setVolume(platform::VoiceId voice, float volume) override;
    bool isPlaying(platform::VoiceId voice) const override;
    // Lets go of the sources whose clip has played to its end.
    void advance(float realSeconds) override;

private:
    void holdAll(bool hold) override;
    ALuint bufferFor(const platform::AudioClip& clip);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<platform::VoiceId, ALuint> sources_;
    std::unordered_map<std::string, ALuint> buffers_;  // by file; 0: it did not decode
};

}  // namespace backend_web
