/*
 * Decodes WAV and Ogg Vorbis files to 16-bit samples and plays them through OpenAL, one source per
 * voice. Before begin(), start() only notes the voice in waiting_; afterwards it gets the samples
 * from bufferFor(), which decodes a file once, and a source from sourceFor(). stop(), setVolume()
 * and isPlaying() look in both waiting_ and sources_, so callers need not know which stage a voice
 * is in. Ended sources go in advance(), while buffers stay until the destructor.
 */
#include "backend_web/web_audio_device.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/util/log.h"

// Third-party code, not held to our warnings.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#pragma clang diagnostic pop

namespace backend_web {

using namespace platform;

namespace {

// Stereo samples are interleaved, so the vector's size counts both channels, not frames.
struct Pcm {
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
};

// Built byte by byte, so neither alignment nor the machine's byte order matters: 44 AC 00 00 in
// hex gives 44100. The caller makes sure that four bytes are there.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// 16-bit PCM or 32-bit float WAV, the kinds the content's effects are written in.
bool readWav(const std::string& file, Pcm& out, std::string& error) {
    // A file that does not open reads as no bytes and fails the header check below.
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int format = 0, bits = 0;
    // Walks the chunks after the 12-byte header, each a four-letter tag, a 32-bit size and a body;
    // unknown tags are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        // Compared by subtraction because body + size could overflow a 32-bit size_t; the loop's
        // condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) break;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            format = bytes[body] | bytes[body + 1] << 8;
            out.channels = bytes[body + 2] | bytes[body + 3] << 8;
            out.rate = int(le32(&bytes[body + 4]));
            bits = bytes[body + 14] | bytes[body + 15] << 8;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Format 1 is integer PCM and 3 is float. The "fmt " chunk has to come before "data",
            // or both values are still 0 and the file is refused.
            if (format == 1 && bits == 16) {
                out.samples.resize(size / 2);
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = std::int16_t(bytes[body + 2 * i] | bytes[body + 2 * i + 1] << 8);
            } else if (format == 3 && bits == 32) {
                out.samples.resize(size / 4);
                for (std::size_t i = 0; i < out.samples.size(); ++i) {
                    float f;
                    // Copied rather than cast, since the body need not be aligned for a float.
                    std::memcpy(&f, &bytes[body + 4 * i], 4);
                    // Clamped first because louder samples would not fit 16 bits; 0.5 becomes
                    // 16383, the fraction being dropped.
                    out.samples[i] = std::int16_t(std::clamp(f, -1.f, 1.f) * 32767);
                }
            } else {
                error = "a WAV of samples other than 16-bit or float";
                return false;
            }
            // False here leaves `error` empty, which bufferFor() reports as neither mono nor
            // stereo.
            return out.channels == 1 || out.channels == 2;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    error = "a WAV without its samples";
    return false;
}

bool readVorbis(const std::string& file, Pcm& out, std::string& error) {
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &out.channels, &out.rate, &samples);
    if (frames < 0 || !samples) {
        error = "does not decode as Ogg Vorbis";
        return false;
    }
    // The decoder counts frames per channel, so the sample total is that times the channels.
    out.samples.assign(samples, samples + std::size_t(frames) * std::size_t(out.channels));
    std::free(samples);
    return out.channels == 1 || out.channels == 2;
}

}  // namespace

WebAudioDevice::WebAudioDevice() = default;

// Only the first call does anything. Without a context the waiting voices are dropped, and
// isPlaying() is then false for them.
void WebAudioDevice::begin() {
    if (begun_) return;
    begun_ = true;
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (context_) alcMakeContextCurrent(context_);
    if (!context_) logWarning("sound: the browser gives no audio output; the game plays silent");
    auto waiting = std::move(waiting_);
    waiting_.clear();
    if (!context_) return;
    for (auto& [id, w] : waiting)
        if (const ALuint buffer = bufferFor(w.file, w.format)) sources_[id] = sourceFor(buffer, w.volume, w.loop);
}

// Sources go before buffers, as OpenAL refuses to delete a buffer that a source still uses, and
// the context is released before it is destroyed.
WebAudioDevice::~WebAudioDevice() {
    for (auto& [voice, source] : sources_) alDeleteSources(1, &source);
    for (auto& [file, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

ALuint WebAudioDevice::bufferFor(const std::string& file, AudioFormat format) {
    if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
    Pcm pcm;
    std::string error;
    const bool read = format == AudioFormat::OggVorbis ? readVorbis(file, pcm, error) : readWav(file, pcm, error);
    ALuint buffer = 0;
    if (!read) {
        logError("sound: " + file + ": " + (error.empty() ? "neither mono nor stereo" : error));
    } else {
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so `pcm` may end with this call; the size is in bytes.
        alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                     ALsizei(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
    }
    // A failure is kept as 0 too, so a bad file is read and logged once.
    buffers_[file] = buffer;
    return buffer;
}

ALuint WebAudioDevice::sourceFor(ALuint buffer, float volume, bool loop) {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    // A source made during a pause stays in AL_INITIAL until holdAll(false) starts it.
    if (!paused()) alSourcePlay(source);
    return source;
}

VoiceId WebAudioDevice::start(const AudioClip& clip, float volume, bool loop) {
    if (!begun_) {
        // The id is given out before the file is looked at, so at this stage a clip that cannot be
        // decoded still gets one.
        const VoiceId id = newVoiceId();
        waiting_[id] = {clip.file().native(), clip.format(), volume, loop};
        return id;
    }
    if (!context_) return 0;
    const ALuint buffer = bufferFor(clip.file().native(), clip.format());
    if (!buffer) return 0;
    const VoiceId id = newVoiceId();
    sources_[id] = sourceFor(buffer, volume, loop);
    return id;
}

// Works for waiting and sounding voices and ignores unknown ids; the buffer stays for the next
// start.
void WebAudioDevice::stop(VoiceId voice) {
    waiting_.erase(voice);
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void WebAudioDevice::setVolume(VoiceId voice, float volume) {
    // Stored as given, since sourceFor() clamps it when the voice begins.
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    if (auto it = sources_.find(voice); it != sources_.end()) alSourcef(it->second, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

bool WebAudioDevice::isPlaying(VoiceId voice) const {
    if (waiting_.count(voice)) return true;
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    if (paused()) return true;  // held, not ended
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

// A looping source does not reach AL_STOPPED by itself, so it stays until stop().
void WebAudioDevice::advance(float) {
    if (paused()) return;
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

// Resuming also starts sources made during the pause, which are still AL_INITIAL. Stopped ones are
// left alone, so an ended sound does not play again.
void WebAudioDevice::holdAll(bool hold) {
    for (auto& [voice, source] : sources_) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (hold && state == AL_PLAYING) alSourcePause(source);
        if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source);
    }
}

}  // namespace backend_web
