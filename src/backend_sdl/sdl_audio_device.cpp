#include "backend_sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/util/log.h"

namespace backend_sdl {

using namespace platform;

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: a tap is heard at once
constexpr int kFirstChannels = 16;
// More than this many voices at once means voices are being left looping; refuse rather than grow.
constexpr int kMostChannels = 256;

int mixVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return int(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        // The mixer would load the Ogg decoder on the first Ogg sound anyway; asking now means a
        // missing one is told once at start rather than as an error for every Ogg sound.
        if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG))
            logWarning(std::string("no Ogg Vorbis decoder, Ogg sounds will not play: ") + Mix_GetError());
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) {
            mixerOpen_ = true;
        } else {
            why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!mixerOpen_) {
        logWarning("no sound output (" + why + "): the game plays silently");
        return;
    }
    owners_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!mixerOpen_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    const std::string file = clip.file().string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    // Opened here rather than by Mix_LoadWAV, whose error would hide why the file did not open.
    Mix_Chunk* chunk = nullptr;
    std::string why;
    if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(in, 1);
        if (!chunk) why = Mix_GetError();
    } else {
        why = SDL_GetError();
    }
    // A file that does not decode is remembered too, so it is reported once, not on every tap.
    if (!chunk) logError(file + ": cannot play the sound: " + why);
    chunks_.emplace(file, chunk);
    return chunk;
}

int SdlAudioDevice::freeChannel() {
    const int count = int(owners_.size());
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;  // a held channel counts as playing
    if (count >= kMostChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(count * 2, kMostChannels));
    owners_.resize(std::size_t(grown), 0);
    return grown > count ? count : -1;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto it = std::find(owners_.begin(), owners_.end(), voice);
    return it == owners_.end() ? -1 : int(it - owners_.begin());
}

VoiceId SdlAudioDevice::start(const AudioClip& clip, float volume, bool loop) {
    if (!mixerOpen_) {
        const VoiceId id = newVoiceId();
        silentVoices_.push_back({id, clip.lengthSeconds(), 0, loop});
        return id;
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    const int channel = freeChannel();
    if (channel < 0) {
        logWarning(clip.file().string() + ": not played, all " + std::to_string(owners_.size()) +
                   " mixer channels are busy");
        return 0;
    }
    // The volume goes first so that the start is not heard at the channel's last volume; a voice
    // started while everything is held starts held, and at nothing until then.
    Mix_Volume(channel, paused() ? 0 : mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logError(clip.file().string() + ": cannot play the sound: " + Mix_GetError());
        return 0;
    }
    if (paused()) {
        Mix_Pause(channel);
        Mix_Volume(channel, mixVolume(volume));
    }
    const VoiceId id = newVoiceId();
    owners_[std::size_t(channel)] = id;
    return id;
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (!mixerOpen_) {
        std::erase_if(silentVoices_, [voice](const SilentVoice& v) { return v.id == voice; });
        return;
    }
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[std::size_t(channel)] = 0;
    }
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    if (!mixerOpen_)
        return std::any_of(silentVoices_.begin(), silentVoices_.end(),
                           [voice](const SilentVoice& v) { return v.id == voice; });
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioDevice::advance(float realSeconds) {
    if (paused()) return;
    for (SilentVoice& v : silentVoices_) v.played += realSeconds;
    std::erase_if(silentVoices_, [](const SilentVoice& v) { return !v.loop && v.played >= v.length; });
}

void SdlAudioDevice::holdAll(bool hold) {
    if (!mixerOpen_) return;
    if (hold)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace backend_sdl
