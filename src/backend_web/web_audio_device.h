// Sound in a browser through OpenAL (Web Audio underneath): each voice an OpenAL source on a buffer
// decoded whole from its clip's file, Ogg Vorbis by stb_vorbis and WAV read here, and kept by file.
// As on the desktop, music is a voice like any other, so it fades and stops the same way; a page
// that is hidden holds every voice. Opening the browser's audio and decoding a track take a good
// part of the start, so until begin() (once the first frame is drawn) a started voice waits, and
// plays from then.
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

    // 0 (with an error, once per file) when the clip's file does not decode; before begin(), a
    // voice that waits (one that then does not decode ends there).
    platform::VoiceId start(const platform::AudioClip& clip, float volume, bool loop) override;
    void stop(platform::VoiceId voice) override;
    void setVolume(platform::VoiceId voice, float volume) override;
    bool isPlaying(platform::VoiceId voice) const override;
    // Lets go of the sources whose clip has played to its end.
    void advance(float realSeconds) override;
    // Opens the browser's audio and plays the voices that waited for it.
    void begin();

private:
    struct Waiting {
        std::string file;
        platform::AudioFormat format;
        float volume;
        bool loop;
    };
    void holdAll(bool hold) override;
    ALuint bufferFor(const std::string& file, platform::AudioFormat format);
    ALuint sourceFor(ALuint buffer, float volume, bool loop);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool begun_ = false;
    std::unordered_map<platform::VoiceId, Waiting> waiting_;
    std::unordered_map<platform::VoiceId, ALuint> sources_;
    std::unordered_map<std::string, ALuint> buffers_;  // by file; 0: it did not decode
};

}  // namespace backend_web
