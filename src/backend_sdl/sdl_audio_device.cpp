#include "backend_sdl/sdl_audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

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

// SDL_mixer brings some thirty codec and sound-server libraries with it, as long to load as the
// rest of the game's: it is loaded when a device opens (in a window), so a headless run starts
// without them. Its functions, as the device uses them:
#define DRESSUP_MIXER_FUNCTIONS(X)                                                                  \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(HaltChannel) X(FreeChunk) \
    X(LoadWAV_RW) X(Playing) X(Volume) X(PlayChannelTimed) X(Pause) X(Resume)
struct Mixer {
#define DRESSUP_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    DRESSUP_MIXER_FUNCTIONS(DRESSUP_MIXER_POINTER)
#undef DRESSUP_MIXER_POINTER
};

// The library's functions, loaded on first use; nullptr with `why` when it is not there.
const Mixer* loadMixer(std::string& why) {
    static Mixer mixer;
    static std::string problem;
    static const bool loaded = [] {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            const char* error = dlerror();
            problem = error ? error : "SDL_mixer is not there";
            return false;
        }
#define DRESSUP_MIXER_FIND(name)                                                            \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(dlsym(library, "Mix_" #name)); \
    if (!mixer.name) {                                                                  \
        problem = "SDL_mixer has no Mix_" #name;                                        \
        return false;                                                                   \
    }
        DRESSUP_MIXER_FUNCTIONS(DRESSUP_MIXER_FIND)
#undef DRESSUP_MIXER_FIND
        return true;
    }();
    why = problem;
    return loaded ? &mixer : nullptr;
}

// The mixer of the open device (SDL_mixer is global: one device per process).
const Mixer* mix = nullptr;

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string why;
    mix = loadMixer(why);
    if (!mix) {
        // Told below, as no output.
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        // The mixer would load the Ogg decoder on the first Ogg sound anyway; asking now means a
        // missing one is told once at start rather than as an error for every Ogg sound.
        if (!(mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG))
            logWarning(std::string("no Ogg Vorbis decoder, Ogg sounds will not play: ") + Mix_GetError());
        if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) {
            mixerOpen_ = true;
        } else {
            why = Mix_GetError();
            mix->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!mixerOpen_) {
        logWarning("no sound output (" + why + "): the game plays silently");
        return;
    }
    owners_.assign(std::size_t(mix->AllocateChannels(kFirstChannels)), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!mixerOpen_) return;
    mix->HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) mix->FreeChunk(chunk);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    const std::string file = clip.file().string();
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    // Opened here rather than by Mix_LoadWAV, whose error would hide why the file did not open.
    Mix_Chunk* chunk = nullptr;
    std::string why;
    if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
        chunk = mix->LoadWAV_RW(in, 1);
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
        if (!mix->Playing(channel)) return channel;  // a held channel counts as playing
    if (count >= kMostChannels) return -1;
    const int grown = mix->AllocateChannels(std::min(count * 2, kMostChannels));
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
    mix->Volume(channel, paused() ? 0 : mixVolume(volume));
    if (mix->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        logError(clip.file().string() + ": cannot play the sound: " + Mix_GetError());
        return 0;
    }
    if (paused()) {
        mix->Pause(channel);
        mix->Volume(channel, mixVolume(volume));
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
        mix->HaltChannel(channel);
        owners_[std::size_t(channel)] = 0;
    }
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) mix->Volume(channel, mixVolume(volume));
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    if (!mixerOpen_)
        return std::any_of(silentVoices_.begin(), silentVoices_.end(),
                           [voice](const SilentVoice& v) { return v.id == voice; });
    const int channel = channelOf(voice);
    return channel >= 0 && mix->Playing(channel);
}

void SdlAudioDevice::advance(float realSeconds) {
    if (paused()) return;
    for (SilentVoice& v : silentVoices_) v.played += realSeconds;
    std::erase_if(silentVoices_, [](const SilentVoice& v) { return !v.loop && v.played >= v.length; });
}

void SdlAudioDevice::holdAll(bool hold) {
    if (!mixerOpen_) return;
    if (hold)
        mix->Pause(-1);
    else
        mix->Resume(-1);
}

}  // namespace backend_sdl
