/*
 * Checks that clips are read correctly from sound files and that players drive the sound device as
 * expected. The first half assembles WAV and Ogg files in memory, writes them to a folder of the
 * test's own and loads them, comparing either the header values or the one error reported. The
 * second half needs no files: it installs a recording device as the current one, runs frames and
 * compares the starts, stops, ends and volume changes the device noted. The device must be
 * installed before a player makes a sound, and it is taken out again after each test.
 */
#include "platform/device/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/util/log.h"
#include "platform/scene/tween.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

// ---- Sound files built byte by byte ----

using Bytes = std::vector<unsigned char>;

// Appends the characters alone, with no terminating zero, as the tags in both file formats
// require.
void put(Bytes& b, std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
}
// Writes the lowest byte first: 44100 is 0xAC44, so four bytes of it come out as 44 AC 00 00. Bits
// above the requested width are dropped.
void putLe(Bytes& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The body is held without its size field and padding, which wav adds when it writes the chunk.
struct Chunk {
    std::string id;
    Bytes body;
};
// The sizes are derived from the arguments: two channels of 16 bits give a block of 4 bytes, and
// at 44100 Hz that makes 176400 bytes a second. With extensible set, the leading tag becomes
// 0xFFFE and the real one moves into the sub-format.
Chunk fmtChunk(std::uint16_t tag, int channels, std::uint32_t rate, int bits, bool extensible = false) {
    Chunk c{"fmt ", {}};
    const int blockAlign = channels * bits / 8;
    putLe(c.body, extensible ? 0xFFFE : tag, 2);
    putLe(c.body, channels, 2);
    putLe(c.body, rate, 4);
    putLe(c.body, rate * blockAlign, 4);
    putLe(c.body, blockAlign, 2);
    putLe(c.body, bits, 2);
    if (extensible) {
        // Counts what follows it: 2 bytes of valid bits, 4 of channel mask, 2 of tag and 14 for
        // the rest of the sub-format.
        putLe(c.body, 22, 2);    // extra bytes
        putLe(c.body, bits, 2);  // valid bits
        putLe(c.body, 3, 4);     // channel mask
        putLe(c.body, tag, 2);   // the sub-format starts with the format tag
        // The length is passed explicitly because the text starts with a zero byte, where a plain
        // C string would end at once.
        put(c.body, std::string_view("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14));
    }
    return c;
}
// The content is filler; a clip's length depends only on how many bytes there are.
Chunk dataChunk(std::size_t bytes) {
    return {"data", Bytes(bytes, 0x11)};
}
// The chunks are written in the order given, so a test can put them in an unusual order or leave
// one out.
Bytes wav(const std::vector<Chunk>& chunks) {
    Bytes b;
    put(b, "RIFF");
    putLe(b, 0, 4);
    put(b, "WAVE");
    for (const Chunk& c : chunks) {
        put(b, c.id);
        putLe(b, c.body.size(), 4);
        b.insert(b.end(), c.body.begin(), c.body.end());
        // Chunks start on even offsets. The padding byte is not counted in the chunk's own size,
        // so a reader has to skip it separately.
        if (c.body.size() % 2) b.push_back(0);
    }
    // The total is known only now, so it replaces the four zero bytes at offset 4. It leaves out
    // the first 8 bytes, which are the tag and this field itself.
    const std::size_t riffSize = b.size() - 8;
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riffSize >> (8 * i));
    return b;
}

// Ogg's checksum, bit by bit.
std::uint32_t oggCrc(const Bytes& page) {
    // This sum starts at zero, takes the highest bit first and is not inverted at the end, unlike
    // the CRC-32 used by zip, so a common CRC routine would give other values.
    std::uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= std::uint32_t(byte) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}
// Wraps one packet in one page. The segment count has to fit in a byte, so a body may hold at most
// 254 * 255 + 254 = 65024 bytes.
Bytes oggPage(unsigned char flags, std::int64_t granule, std::uint32_t page, const Bytes& body,
              std::uint32_t serial = 0x5EED) {
    Bytes lacing;
    std::size_t left = body.size();
    // A packet's length is a run of 255s closed by a smaller value: 600 bytes give 255, 255, 90.
    // The closing value is needed even when it is 0, as for a body of exactly 255 bytes, or the
    // packet would seem to go on into the next page.
    for (; left >= 255; left -= 255) lacing.push_back(255);
    lacing.push_back(static_cast<unsigned char>(left));
    Bytes b;
    put(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    putLe(b, std::uint64_t(granule), 8);
    putLe(b, serial, 4);
    putLe(b, page, 4);
    putLe(b, 0, 4);  // checksum, filled in below
    b.push_back(static_cast<unsigned char>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), body.begin(), body.end());
    // The sum is taken over the whole page while its own field is still zero, then stored at
    // offset 22, after 4 + 1 + 1 + 8 + 4 + 4 bytes of header.
    const std::uint32_t crc = oggCrc(b);
    for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return b;
}
// Only the channel count and the rate vary; of the three bit rate fields the middle one is set and
// the others are left at 0.
Bytes vorbisIdentification(int channels, std::uint32_t rate) {
    Bytes b{1};
    put(b, "vorbis");
    putLe(b, 0, 4);  // version
    b.push_back(static_cast<unsigned char>(channels));
    putLe(b, rate, 4);
    putLe(b, 0, 4);
    putLe(b, 128000, 4);
    putLe(b, 0, 4);
    b.push_back(0xB8);  // block sizes
    b.push_back(1);     // framing bit
    return b;
}
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Headers, two audio pages; the last page's body looks like a page header, with a bad checksum.
Bytes oggVorbis(int channels, std::uint32_t rate, std::int64_t lastGranule) {
    Bytes setup{3};
    put(setup, "vorbis");
    setup.resize(400, 0x2A);
    // The decoy has the real stream's serial number, so that alone cannot rule it out. The 9 zero
    // bytes stand where the page number, checksum and segment count would be. A reader that took
    // it for the last page would use position 999999 and get about 22.7 s at 44100 Hz, not 2 s.
    Bytes decoy;
    put(decoy, "OggS");
    decoy.push_back(0);
    decoy.push_back(0);
    putLe(decoy, 999999, 8);
    putLe(decoy, 0x5EED, 4);
    decoy.resize(decoy.size() + 9, 0);
    decoy.resize(300, 0x77);
    // Flag 0x02 marks the first page and 0x04 the last. The position on the last page gives the
    // length: 88200 samples at 44100 Hz are 2 s.
    return concat({oggPage(0x02, 0, 0, vorbisIdentification(channels, rate)), oggPage(0, 0, 1, setup),
                   oggPage(0, lastGranule / 2, 2, Bytes(600, 0x55)), oggPage(0x04, lastGranule, 3, decoy)});
}

// A folder of its own for each test; tests run in parallel processes.
class SoundFiles : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The names of parameterised tests contain slashes, which would make nested folders, so
        // they are replaced. The process id keeps parallel runs apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("dressup_audio_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned to a caller that loads it.
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct GoodFile {
    const char* name;
    Bytes bytes;
    AudioFormat format;
    double length;
    int rate;
    int channels;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const GoodFile& c, std::ostream* os) {
    *os << c.name;
}

class ClipHeaders : public SoundFiles, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(ClipHeaders, GiveLengthRateAndChannels) {
    const GoodFile& c = GetParam();
    ContentErrors errors;
    const auto path = write("clip", c.bytes);
    auto clip = AudioClip::load(path, "Sound/Test/clip", errors);
    ASSERT_TRUE(clip) << (errors.empty() ? "" : errors.front().describe());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(clip->format(), c.format);
    EXPECT_NEAR(clip->lengthSeconds(), c.length, 1e-9);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->file(), path);
    EXPECT_EQ(clip->resourcePath(), "Sound/Test/clip");
}

// The lengths follow from the sizes: 22050 * 4 bytes at 44100 * 4 a second are 0.5 s, and 12000 *
// 4 at 48000 * 4 are 0.25 s. When the data precedes the format, its length can be worked out only
// after both chunks have been met.
INSTANTIATE_TEST_SUITE_P(
    Audio, ClipHeaders,
    ::testing::Values(
        // An odd-sized chunk before "fmt " checks the walk over chunks and their padding.
        GoodFile{"Wav16Stereo", wav({{"LIST", Bytes(5, 0)}, fmtChunk(1, 2, 44100, 16), dataChunk(22050 * 4)}),
                 AudioFormat::Wav, 0.5, 44100, 2},
        GoodFile{"WavFloatWithDataBeforeFormat", wav({dataChunk(12000 * 4), fmtChunk(3, 1, 48000, 32)}),
                 AudioFormat::Wav, 0.25, 48000, 1},
        GoodFile{"WavExtensiblePcm", wav({fmtChunk(1, 2, 22050, 16, true), dataChunk(22050 * 4 * 3)}),
                 AudioFormat::Wav, 3.0, 22050, 2},
        GoodFile{"OggVorbis", oggVorbis(2, 44100, 88200), AudioFormat::OggVorbis, 2.0, 44100, 2},
        GoodFile{"OggVorbisMono", oggVorbis(1, 32000, 8000), AudioFormat::OggVorbis, 0.25, 32000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    std::optional<Bytes> bytes;  // none: the file is not there
    const char* problem;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableClips : public SoundFiles, public ::testing::WithParamInterface<BadFile> {};

// A refused file yields no clip and exactly one error, which carries the path on disk and not the
// resource path.
TEST_P(UnreadableClips, AreContentErrorsNamingTheFile) {
    const BadFile& c = GetParam();
    const auto path = c.bytes ? write("clip", *c.bytes) : dir / "missing.ogg";
    ContentErrors errors;
    EXPECT_FALSE(AudioClip::load(path, "Sound/clip", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, path.string());
    EXPECT_NE(errors[0].message.find(c.problem), std::string::npos) << errors[0].describe();
}

Bytes damagedFirstPage() {
    Bytes b = oggVorbis(2, 44100, 88200);
    // The first page's header is 28 bytes long, so byte 40 is byte 12 of the packet, the lowest
    // byte of the sample rate. The rate would still look plausible, at 44219 Hz, so only the
    // checksum shows the damage.
    b[40] ^= 0xFF;
    return b;
}
Bytes textFile() {
    Bytes b;
    put(b, "just some notes about the sounds\n");
    return b;
}

// The Opus page has a correct checksum, so its content has to be the reason it is refused.
INSTANTIATE_TEST_SUITE_P(
    Audio, UnreadableClips,
    ::testing::Values(BadFile{"Missing", std::nullopt, "cannot read the file"},
                      BadFile{"Text", textFile(), "not a WAV or Ogg Vorbis file"},
                      BadFile{"Empty", Bytes{}, "not a WAV or Ogg Vorbis file"},
                      BadFile{"WavAdpcm", wav({fmtChunk(2, 1, 22050, 4), dataChunk(100)}),
                              "sample format 2 is not supported"},
                      BadFile{"WavWithoutData", wav({fmtChunk(1, 1, 22050, 16)}), "no data chunk"},
                      BadFile{"WavWithoutFormat", wav({dataChunk(100)}), "no fmt chunk"},
                      BadFile{"OggOpus",
                              oggPage(0x02, 0, 0, Bytes{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2}),
                              "not Vorbis"},
                      BadFile{"OggDamaged", damagedFirstPage(), "first Ogg page is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Playing ----

using Action = RecordingAudioDevice::Action;

// The clips are built from plain values, so their files need not exist. The device is a member, so
// each test starts with an empty record.
class AudioTest : public EngineTest {
protected:
    RecordingAudioDevice device;
    std::shared_ptr<AudioClip> tap = clip("Sound/tap", 0.5);
    std::shared_ptr<AudioClip> music = clip("Sound/music", 1.0);

    void SetUp() override { AudioDevice::setCurrent(&device); }
    void TearDown() override { AudioDevice::setCurrent(nullptr); }

    // Static, so that the member initialisers above can use it. The resource path set here is the
    // name that appears in the device's records.
    static std::shared_ptr<AudioClip> clip(const std::string& path, double length) {
        auto c = std::make_shared<AudioClip>(path + ".wav", AudioFormat::Wav, length, 44100, 2);
        c->setResourcePath(path);
        return c;
    }
    // The headless runner advances the sound device with each frame.
    void frames(int n) { run.runFrames(n); }
    AudioPlayer& player(const std::string& name) {
        return engine.createObject(name).addComponent<AudioPlayer>();
    }
    // Reduces the records to their kinds, so a test can compare the whole order of events in one
    // line.
    std::vector<Action> actions() const {
        std::vector<Action> out;
        for (const auto& r : device.records()) out.push_back(r.action);
        return out;
    }
};

TEST_F(AudioTest, OneShotsOverlapAndEndByThemselves) {
    AudioPlayer& fx = player("Effects");
    fx.volume = 0.8f;
    fx.playOneShot(*tap);
    frames(15);  // 0.25 s
    fx.playOneShot(*tap, 0.5f);
    fx.stop();  // the player's own voice only
    EXPECT_EQ(device.playingCount(), 2u);
    EXPECT_FALSE(fx.isPlaying());

    // By now 1.25 s have passed; the clips started at 0 and 0.25 s and last 0.5 s, so they end at
    // 0.5 and 0.75 s. Ends are noticed frame by frame, hence the tolerance of 1/60 s.
    frames(60);
    EXPECT_EQ(device.playingCount(), 0u);
    ASSERT_EQ(actions(), (std::vector{Action::Start, Action::Start, Action::End, Action::End}));
    const auto& r = device.records();
    EXPECT_EQ(r[0].clip, "Sound/tap");
    EXPECT_FALSE(r[0].loop);
    EXPECT_FLOAT_EQ(r[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(r[1].volume, 0.4f) << "a one-shot's volume is the player's times its scale";
    EXPECT_NE(r[0].voice, r[1].voice);
    EXPECT_EQ(r[2].voice, r[0].voice);
    EXPECT_NEAR(r[2].time, 0.5, 1.0 / 60);
    EXPECT_NEAR(r[3].time, 0.75, 1.0 / 60);
}

TEST_F(AudioTest, MusicLoopsFollowsItsVolumeAndStops) {
    AudioPlayer& bgm = player("Music");
    bgm.clip = music;
    bgm.loop = true;
    bgm.volume = 0.6f;
    bgm.playOnStart = true;
    // Passing the clip's end three times adds no record: a looping voice keeps its single start
    // and reports no end.
    frames(180);  // three times the clip's length
    ASSERT_TRUE(bgm.isPlaying());
    ASSERT_EQ(actions(), std::vector{Action::Start});
    EXPECT_TRUE(device.records()[0].loop);
    EXPECT_FLOAT_EQ(device.records()[0].volume, 0.6f);

    bgm.setVolume(0.3f);  // reaches the voice at once, not on the next frame
    ASSERT_EQ(device.records().size(), 2u);
    EXPECT_EQ(device.records()[1].action, Action::Volume);
    EXPECT_FLOAT_EQ(device.records()[1].volume, 0.3f);

    // A fade is game code tweening the volume.
    engine.tweens().value(bgm.refId(), 0.3f, 0.0f, 0.5f, [&](float v) { bgm.setVolume(v); });
    // Forty frames are about 0.67 s, enough for the half-second fade to reach its final value.
    frames(40);
    EXPECT_EQ(device.records().back().action, Action::Volume);
    EXPECT_FLOAT_EQ(device.records().back().volume, 0.0f);
    EXPECT_FLOAT_EQ(bgm.volume, 0.0f);

    bgm.setVolume(1.5f);
    EXPECT_FLOAT_EQ(device.records().back().volume, 1.0f) << "volumes beyond full are held at full";

    // Clearing leaves the looping voice playing, which is why play first records a stop and only
    // then a new start.
    device.clearRecords();
    bgm.play();  // restarts
    bgm.stop();
    EXPECT_FALSE(bgm.isPlaying());
    ASSERT_EQ(actions(), (std::vector{Action::Stop, Action::Start, Action::Stop}));
    EXPECT_EQ(device.playingCount(), 0u);
}

class AudioPlayerGoesQuiet : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioPlayerGoesQuiet, WhenItsObjectIsDeactivatedOrDestroyed) {
    const bool destroy = GetParam();
    AudioPlayer& p = player("Screen");
    p.clip = music;
    p.loop = true;
    p.play();
    // Adds a second kind of voice. The player's stop leaves one-shots running, but losing its
    // object must silence both.
    p.playOneShot(*tap);
    Object& screen = p.object();
    if (destroy)
        engine.destroy(screen);
    else
        screen.setActive(false);
    frames(1);
    EXPECT_EQ(device.playingCount(), 0u);
    EXPECT_EQ(actions(), (std::vector{Action::Start, Action::Start, Action::Stop, Action::Stop}));
    // After a destroy the references p and screen no longer refer to living objects, so the rest
    // applies only to deactivation.
    if (destroy) return;

    LogCapture log;
    // Playing on an inactive object starts nothing and logs a warning with the object's name.
    p.play();
    EXPECT_TRUE(log.contains("AudioPlayer on 'Screen': play refused", LogLevel::Warning));
    screen.setActive(true);
    frames(1);
    EXPECT_EQ(device.playingCount(), 0u) << "reactivating does not resume";
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioPlayerGoesQuiet, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Destroyed" : "Deactivated"; });

TEST_F(AudioTest, AClonePlaysItsOwnVoices) {
    AudioPlayer& original = player("Music");
    original.clip = music;
    original.loop = true;
    original.play();
    // The settings are copied but the running voice is not, so the clone is silent until it is
    // played itself.
    Object& copy = engine.instantiate(original.object());
    AudioPlayer& clone = *copy.getComponent<AudioPlayer>();
    EXPECT_EQ(clone.clip, music);
    EXPECT_TRUE(clone.loop);
    EXPECT_FALSE(clone.isPlaying());

    clone.play();
    // Destroying the copy must end its own voice and leave the original's, so one voice remains.
    engine.destroy(copy);
    frames(1);
    EXPECT_TRUE(original.isPlaying());
    EXPECT_EQ(device.playingCount(), 1u);
}

TEST(AudioDevices, TheDefaultRecordsAndADeviceThatGoesHandsBack) {
    // Holds only while no device is installed, which is why the fixture above sets the current
    // device back to null.
    AudioDevice& fallback = AudioDevice::current();
    EXPECT_TRUE(dynamic_cast<RecordingAudioDevice*>(&fallback));
    {
        RecordingAudioDevice mine;
        AudioDevice::setCurrent(&mine);
        EXPECT_EQ(&AudioDevice::current(), &mine);
    }
    // The device went out of scope without a call to setCurrent, so its destruction alone must
    // bring the default back.
    EXPECT_EQ(&AudioDevice::current(), &fallback);
}

}  // namespace
