/*
 * Works out the format, length, sample rate and channel count of a sound file from its headers,
 * keeps a device that logs requests instead of making sound, and runs the player component on top
 * of the current device. Loading goes from the file's first bytes to a WAV or Ogg reader, which
 * returns either the facts or a problem text that becomes one content error. A player keeps just
 * voice ids; the device owns the voices, so the player asks it whether an id still plays and stops
 * its voices when deactivated or destroyed.
 */
#include "platform/device/audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/util/log.h"
#include "platform/scene/object.h"

namespace platform {

// ---- Reading sound file headers ----

namespace {

// Put together byte by byte, so the result does not depend on the host's byte order or on the
// pointer's alignment.
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// The file, read in pieces at given offsets.
class FileBytes {
public:
    FileBytes(const std::filesystem::path& file, std::uint64_t size)
        : in_(file, std::ios::binary), size_(size) {}
    bool good() const { return bool(in_); }
    std::uint64_t size() const { return size_; }
    // Up to `n` bytes from `offset` (fewer at the end of the file).
    std::vector<unsigned char> read(std::uint64_t offset, std::uint64_t n) {
        // Also protects the subtraction below, which is unsigned and would wrap for an offset past
        // the end.
        if (offset >= size_) return {};
        std::vector<unsigned char> bytes(std::min(n, size_ - offset));
        // An earlier short read leaves the stream in a failed state, in which the seek would do
        // nothing.
        in_.clear();
        in_.seekg(std::streamoff(offset));
        in_.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        // Callers check the length of what they get, so it must be the bytes really read and not
        // the bytes asked for.
        bytes.resize(std::size_t(std::max<std::streamsize>(in_.gcount(), 0)));
        return bytes;
    }

private:
    std::ifstream in_;
    std::uint64_t size_;
};

struct ClipInfo {
    AudioFormat format;
    double length;
    int sampleRate;
    int channels;
};

// Either the clip's facts or why they could not be read.
struct ReadResult {
    std::optional<ClipInfo> info;
    std::string problem;
};
ReadResult fail(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

constexpr std::uint16_t kWavPcm = 1, kWavFloat = 3, kWavExtensible = 0xFFFE;

// RIFF: "RIFF" size "WAVE", then chunks (id, size, data padded to an even length). "fmt " gives
// the layout, "data" the samples; either may come first.
ReadResult readWav(FileBytes& f) {
    std::optional<std::vector<unsigned char>> fmt;
    std::optional<std::uint64_t> dataBytes;
    // Starts after the 12 bytes of the RIFF header and stops as soon as both chunks are known, so
    // a file with "fmt " and "data" up front costs few reads.
    for (std::uint64_t at = 12; at + 8 <= f.size() && !(fmt && dataBytes);) {
        const auto head = f.read(at, 8);
        if (head.size() < 8) break;
        const std::uint64_t size = le32(head.data() + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            // 40 bytes reach past the sub-format of an extensible header; anything longer is not
            // used. The 16 required next cover the reads of the plain fields below.
            fmt = f.read(body, std::min<std::uint64_t>(size, 40));
            if (fmt->size() < 16) return fail("WAV fmt chunk is too short");
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // Writers that stream leave the size open; the samples then run to the end of the file.
            dataBytes = std::min(size, f.size() - body);
        }
        // An odd size is followed by one padding byte: a 5-byte body at 44 puts the next chunk at
        // 44 + 5 + 1 = 50. The sum is 64-bit, so a size near the 32-bit limit ends the loop rather
        // than wrapping back into the file.
        at = body + size + (size & 1);
    }
    if (!fmt) return fail("WAV file has no fmt chunk");
    if (!dataBytes) return fail("WAV file has no data chunk");

    const unsigned char* p = fmt->data();
    std::uint16_t tag = le16(p);
    if (tag == kWavExtensible && fmt->size() >= 40) tag = le16(p + 24);  // the sub-format's first two bytes
    if (tag != kWavPcm && tag != kWavFloat)
        return fail("WAV sample format " + std::to_string(tag) + " is not supported (PCM or float only)");
    const int channels = le16(p + 2);
    const std::uint32_t rate = le32(p + 4);
    const std::uint16_t blockAlign = le16(p + 12);
    if (channels == 0 || rate == 0 || blockAlign == 0)
        return fail("WAV fmt chunk gives no channels, rate or frame size");
    // Integer division drops an incomplete last frame: 176402 bytes at 4 bytes a frame are 44100
    // frames, exactly one second at 44100 Hz.
    const double frames = double(*dataBytes / blockAlign);
    return {ClipInfo{AudioFormat::Wav, frames / rate, int(rate), channels}, {}};
}

// Ogg pages: "OggS", version, flags, granule position (8), stream serial (4), page number (4),
// checksum (4), segment count, segment sizes, then the body.
constexpr std::size_t kOggHeader = 27;
// The segment count and each segment size are single bytes, so a page is at most 27 + 255 + 65025
// = 65307 bytes.
constexpr std::size_t kOggMaxPage = kOggHeader + 255 + 255 * 255;
constexpr unsigned char kOggFirstPage = 0x02;

// CRC-32 fed from the high bit down, with a start value of 0 and no final inversion, as Ogg
// defines it; the common zip-style CRC-32 gives other values. The table is built on the first
// call.
std::uint32_t oggChecksum(const unsigned char* page, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

struct OggPage {
    unsigned char flags;
    std::int64_t granule;
    std::uint32_t serial;
    const unsigned char* body;
    std::size_t bodySize;
};

// A whole, intact page at the start of `p`, or nothing. The checksum matters: when looking
// backwards for the last page, "OggS" may also turn up inside compressed audio.
std::optional<OggPage> readOggPage(const unsigned char* p, std::size_t available) {
    // Each length test comes before the bytes it covers are read: first the fixed header, then the
    // segment sizes, then the body. The returned body points into the caller's buffer, which must
    // outlive the page.
    if (available < kOggHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    const std::size_t segments = p[26];
    if (available < kOggHeader + segments) return std::nullopt;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += p[kOggHeader + i];
    const std::size_t size = kOggHeader + segments + bodySize;
    if (available < size || oggChecksum(p, size) != le32(p + 22)) return std::nullopt;
    return OggPage{p[5], std::int64_t(le64(p + 6)), le32(p + 14), p + kOggHeader + segments, bodySize};
}

// The first page holds the Vorbis identification header alone: 1, "vorbis", version (4),
// channels (1), rate (4), three bit rates (12), block sizes (1), framing bit (1). The length is
// the granule position (samples per channel) of the stream's last page.
ReadResult readOggVorbis(FileBytes& f) {
    // One read of the largest page size is enough to hold the first page whatever its length.
    const auto head = f.read(0, kOggMaxPage);
    const auto first = readOggPage(head.data(), head.size());
    if (!first || !(first->flags & kOggFirstPage)) return fail("first Ogg page is damaged");
    const unsigned char* id = first->body;
    // The size test has to come first; it makes the reads up to id[29] below valid.
    if (first->bodySize < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
        return fail("Ogg stream is not Vorbis (only Vorbis is supported)");
    const int channels = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (le32(id + 7) != 0 || channels == 0 || rate == 0 || !(id[29] & 1))
        return fail("Vorbis identification header is damaged");

    // The window is as long as the largest page, so a page that ends the file lies whole inside
    // it. A shorter file is read from its start.
    const std::uint64_t tailStart = f.size() > kOggMaxPage ? f.size() - kOggMaxPage : 0;
    const auto tail = f.read(tailStart, kOggMaxPage);
    // Goes backwards from the last offset where a page header still fits: with a tail of 100
    // bytes, i starts at 73. A tail shorter than a header skips the loop.
    for (std::size_t i = tail.size() >= kOggHeader ? tail.size() - kOggHeader + 1 : 0; i-- > 0;) {
        // The serial must match the first page, so pages of another stream in the same file are
        // passed over. A granule of 96000 at 48000 Hz gives 2 seconds.
        const auto page = readOggPage(tail.data() + i, tail.size() - i);
        // A granule of -1 marks a page on which no packet ends.
        if (page && page->serial == first->serial && page->granule >= 0)
            return {ClipInfo{AudioFormat::OggVorbis, double(page->granule) / rate, int(rate), channels}, {}};
    }
    return fail("Ogg file has no intact last page (cut short?)");
}

ReadResult readClip(const std::filesystem::path& file) {
    // The error-code overloads keep file system failures from throwing, so they come back as a
    // problem text like the others.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("cannot read the file");
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read the file");
    FileBytes f(file, size);
    if (!f.good()) return fail("cannot read the file");
    const auto magic = f.read(0, 12);
    if (magic.size() == 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
        std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return readWav(f);
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return readOggVorbis(f);
    return fail("not a WAV or Ogg Vorbis file");
}

}  // namespace

AudioClip::AudioClip(std::filesystem::path file, AudioFormat format, double lengthSeconds, int sampleRate,
                     int channels)
    : file_(std::move(file)),
      format_(format),
      length_(lengthSeconds),
      sampleRate_(sampleRate),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, std::string resourcePath,
                                           ContentErrors& errors) {
    ReadResult r = readClip(file);
    if (!r.info) {
        errors.push_back({file.string(), "", "", r.problem});
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file, r.info->format, r.info->length, r.info->sampleRate,
                                            r.info->channels);
    clip->setResourcePath(std::move(resourcePath));
    return clip;
}

// ---- Devices ----

namespace {
// Shared by all devices, which is what keeps an id from one device from naming a voice of another.
VoiceId lastVoiceId = 0;
}  // namespace

void AudioDevice::pauseAll(bool paused) {
    // Repeated calls with the same state end here, so holdAll sees changes alone.
    if (paused == paused_) return;
    paused_ = paused;
    holdAll(paused);
}

VoiceId AudioDevice::newVoiceId() {
    // Skips 0 when the counter wraps, since 0 stands for no voice.
    if (++lastVoiceId == 0) ++lastVoiceId;
    return lastVoiceId;
}

// The pointer leads into the vector and is valid only until a voice is added or removed.
RecordingAudioDevice::Voice* RecordingAudioDevice::voice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

VoiceId RecordingAudioDevice::start(const AudioClip& clip, float volume, bool loop) {
    // A clip with no resource path is logged under its file path, so records still tell clips
    // apart.
    std::string name = clip.resourcePath().empty() ? clip.file().string() : clip.resourcePath();
    voices_.push_back({newVoiceId(), std::move(name), clip.lengthSeconds(), 0, volume, loop});
    record(Action::Start, voices_.back());
    return voices_.back().id;
}

void RecordingAudioDevice::stop(VoiceId id) {
    if (Voice* v = voice(id)) {
        // Recorded before the erase, because v points at the element being removed. An unknown or
        // ended id leaves no record.
        record(Action::Stop, *v);
        voices_.erase(voices_.begin() + (v - voices_.data()));
    }
}

void RecordingAudioDevice::setVolume(VoiceId id, float volume) {
    if (Voice* v = voice(id)) {
        v->volume = volume;
        record(Action::Volume, *v);
    }
}

std::vector<RecordingAudioDevice::Playing> RecordingAudioDevice::playing() const {
    std::vector<Playing> out;
    for (const Voice& v : voices_) out.push_back({v.clip, v.volume, v.loop});
    return out;
}

bool RecordingAudioDevice::isPlaying(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void RecordingAudioDevice::advance(float realSeconds) {
    // The clock moves first, so an End record carries the time after this step, not the exact
    // moment the clip ran out.
    time_ += realSeconds;
    auto ended = [](const Voice& v) { return !v.loop && v.played >= v.length; };
    for (Voice& v : voices_) {
        v.played += realSeconds;
        if (ended(v)) record(Action::End, v);
    }
    // Removal waits until the loop is done, as erasing inside it would upset the iteration. Ended
    // voices go in the same call, so each gets one End record.
    std::erase_if(voices_, ended);
}

// ---- The player ----

namespace {
float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

bool AudioPlayer::mayPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    logWarning(std::string("AudioPlayer on '") + object().path() + "': " + what +
               " refused, the player is not active");
    return false;
}

void AudioPlayer::play() {
    if (!mayPlay("play")) return;
    if (!clip) {
        logWarning("AudioPlayer on '" + object().path() + "': play with no clip");
        return;
    }
    AudioDevice& device = AudioDevice::current();
    // An id whose clip has already ended may still be stored here; stopping it does nothing.
    if (voices_.own) device.stop(voices_.own);
    voices_.own = device.start(*clip, clampVolume(volume), loop);
}

void AudioPlayer::stop() {
    // The id is cleared as it is handed over, so a second stop finds 0 and does not reach the
    // device.
    if (voices_.own) AudioDevice::current().stop(std::exchange(voices_.own, 0));
}

void AudioPlayer::playOneShot(const AudioClip& shot, float volumeScale) {
    if (!mayPlay("playOneShot")) return;
    // Nothing tells the player when a one-shot ends, so finished ones are dropped here and in
    // setVolume to keep the list from growing.
    forgetEndedOneShots();
    // The product is clamped but the scale is stored as given: volume 0.8 with scale 2 starts at
    // 1, and a later setVolume(0.25) brings it to 0.5.
    const VoiceId v = AudioDevice::current().start(shot, clampVolume(volume * volumeScale), false);
    voices_.oneShots.push_back({v, volumeScale});
}

bool AudioPlayer::isPlaying() const {
    return voices_.own && AudioDevice::current().isPlaying(voices_.own);
}

void AudioPlayer::setVolume(float v) {
    // Kept unclamped; the limit is applied to what goes to the device. With nothing playing, the
    // value still serves the next play.
    volume = v;
    AudioDevice& device = AudioDevice::current();
    if (isPlaying()) device.setVolume(voices_.own, clampVolume(volume));
    forgetEndedOneShots();
    for (const OneShot& s : voices_.oneShots) device.setVolume(s.voice, clampVolume(volume * s.scale));
}

void AudioPlayer::forgetEndedOneShots() {
    const AudioDevice& device = AudioDevice::current();
    std::erase_if(voices_.oneShots, [&](const OneShot& s) { return !device.isPlaying(s.voice); });
}

void AudioPlayer::stopAll() {
    stop();
    AudioDevice& device = AudioDevice::current();
    for (const OneShot& s : voices_.oneShots) device.stop(s.voice);
    voices_.oneShots.clear();
}

void AudioPlayer::OnStart() {
    // Takes the same path as a direct call, so an inactive player or an empty clip gives a warning
    // and no sound.
    if (playOnStart) play();
}

void AudioPlayer::OnDeactivate() {
    stopAll();
}

void AudioPlayer::OnDestroy() {
    // Harmless after OnDeactivate: the own id is then 0 and the one-shot list empty, so no voice
    // is stopped twice.
    stopAll();
}

}  // namespace platform
