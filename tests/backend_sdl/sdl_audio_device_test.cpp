/*
 * Plays short generated WAV clips and one Ogg file through the SDL audio device and compares its
 * answers with SDL_mixer's own state for the same channel. The fixture names the dummy driver
 * before it builds the device, so these tests need no sound card, but they run in real time and
 * poll until a voice ends. A voice is known by its id, and the channel behind it is looked up when
 * a test needs to ask the mixer directly. The last test names a driver that does not exist and
 * steps the silent device by hand, side by side with the recording device.
 */
#include "backend_sdl/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "platform/util/log.h"
#include "support/temp_folder.h"

using namespace platform;
using backend_sdl::SdlAudioDevice;

namespace {

// SDL reads the driver's name when its audio starts, so each test sets it before making a device.
class AudioDriver {
public:
    // The old value is copied into a string before setenv, because the pointer getenv returned may
    // no longer be valid once the variable changes.
    explicit AudioDriver(const char* name) {
        if (const char* before = std::getenv("SDL_AUDIODRIVER")) before_ = before;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was not set is removed again rather than left empty, which is why the old
    // value is an optional.
    ~AudioDriver() {
        if (before_)
            ::setenv("SDL_AUDIODRIVER", before_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> before_;
};

// A mono 16-bit WAV of a quiet square wave.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // The fraction of a frame is dropped: 0.05 s at 22050 is 1102.5, so 1102 frames and 2204 bytes
    // of samples.
    const auto frames = std::uint32_t(seconds * rate);
    std::string b;
    // Appends the low `bytes` bytes of v, lowest first, as WAV wants its numbers: le(0x0400, 2)
    // adds 00 then 04.
    auto le = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i));
    };
    b += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, then 2 bytes for each frame.
    le(36 + frames * 2, 4);
    b += "WAVEfmt ";
    le(16, 4);
    le(1, 2);  // PCM
    le(1, 2);  // mono
    le(std::uint32_t(rate), 4);
    // Bytes per second, 44100 at the default rate, then the 2 bytes of one frame and the 16 bits
    // of one sample. The three must agree with each other and with the rate.
    le(std::uint32_t(rate) * 2, 4);
    le(2, 2);
    le(16, 2);
    b += "data";
    le(frames * 2, 4);
    // The sign flips every 50 frames between -1024 (0xFC00) and 1024, so at 22050 the wave repeats
    // about 220 times a second at 1/32 of full scale.
    for (std::uint32_t i = 0; i < frames; ++i) le((i / 50) % 2 ? 0x0400 : 0xFC00, 2);
    std::ofstream(file, std::ios::binary) << b;
}

// Waits in real time, since the mixer plays in real time even into the dummy driver.
bool within(double seconds, const std::function<bool()>& done) {
    // The condition is tested before the deadline, so one that already holds returns at once, and
    // a timeout gives false instead of hanging the test.
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (!done()) {
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(5);
    }
    return true;
}

// Gives each test a fresh folder and its own device on the dummy driver.
class SdlAudioTest : public ::testing::Test {
protected:
    std::shared_ptr<AudioClip> clip(const std::string& name, double seconds) {
        const auto file = folder / (name + ".wav");
        writeWav(file, seconds);
        return load(file, name);
    }
    std::shared_ptr<AudioClip> load(const std::filesystem::path& file, const std::string& name) {
        ContentErrors errors;
        auto loaded = AudioClip::load(file, "Sounds/" + name, errors);
        EXPECT_TRUE(errors.empty()) << file;
        return loaded;
    }

    // The order of these members matters: the driver's name must be set before the device is
    // built, and since they go in reverse, the device is gone before the old name comes back.
    testing_support::TempFolder folder;
    AudioDriver driver{"dummy"};
    SdlAudioDevice device;
};

TEST_F(SdlAudioTest, OneShotsEndByThemselvesAndLoopsPlayUntilStopped) {
    ASSERT_FALSE(device.silent());
    const auto tap = clip("tap", 0.1);
    const auto music = clip("music", 0.05);

    const VoiceId shot = device.start(*tap, 1, false);
    const VoiceId loop = device.start(*music, 1, true);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_NE(device.channelOf(shot), device.channelOf(loop));
    EXPECT_TRUE(device.isPlaying(shot));
    EXPECT_TRUE(within(3, [&] { return !device.isPlaying(shot); }));

    SDL_Delay(200);  // four times round the loop
    EXPECT_TRUE(device.isPlaying(loop));
    // Taken while the voice still plays, since a voice that is over has channel -1, and
    // Mix_Playing(-1) would count the playing channels of the whole mixer.
    const int channel = device.channelOf(loop);
    device.stop(loop);
    EXPECT_FALSE(device.isPlaying(loop));
    EXPECT_FALSE(Mix_Playing(channel));
    device.stop(loop);  // again, and a voice that never was: nothing happens
    device.stop(987654);
}

TEST_F(SdlAudioTest, VolumeReachesTheChannel) {
    const auto tap = clip("tap", 0.5);
    // Looped, so the half-second clip cannot end while its channel is being looked at.
    const VoiceId voice = device.start(*tap, 0.5f, true);
    const int channel = device.channelOf(voice);
    ASSERT_GE(channel, 0);
    // A volume of -1 makes Mix_Volume report without changing anything. Half of the mixer's
    // maximum of 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);

    struct Case {
        float volume;
        int mixer;
    };
    // Volumes outside 0 to 1 are clamped. The last case follows one that leaves 128 on the
    // channel: a negative number passed on to Mix_Volume would be a mere query, and 128 would
    // still be there instead of 0.
    for (Case c : {Case{1, MIX_MAX_VOLUME}, {0, 0}, {0.25f, 32}, {1.5f, MIX_MAX_VOLUME}, {-1, 0}}) {
        device.setVolume(voice, c.volume);
        EXPECT_EQ(Mix_Volume(channel, -1), c.mixer) << c.volume;
    }
}

TEST_F(SdlAudioTest, AnOldVoiceDoesNotPlayOnInTheVoiceThatTookItsChannel) {
    const auto tap = clip("tap", 0.05);
    const VoiceId first = device.start(*tap, 1, false);
    const int channel = device.channelOf(first);
    // The first voice has to be over before the second starts, or its channel would not be free to
    // take.
    ASSERT_TRUE(within(3, [&] { return !device.isPlaying(first); }));

    const VoiceId second = device.start(*tap, 1, true);
    EXPECT_EQ(device.channelOf(second), channel) << "the ended voice's channel is free again";
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_EQ(device.channelOf(first), -1);
    device.stop(first);  // must not stop the later voice
    device.setVolume(first, 0);
    EXPECT_TRUE(device.isPlaying(second));
    // Still at full volume, so the old id's setVolume(first, 0) did not reach the channel it once
    // had.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsGetMoreChannels) {
    const auto hum = clip("hum", 0.2);
    std::vector<VoiceId> voices;
    // Forty is well past the 8 channels SDL_mixer begins with, and looping keeps an early voice
    // from ending and lending its channel to a later one.
    for (int i = 0; i < 40; ++i) voices.push_back(device.start(*hum, 0.1f, true));
    std::set<int> channels;
    for (VoiceId v : voices) {
        EXPECT_TRUE(device.isPlaying(v));
        channels.insert(device.channelOf(v));
    }
    EXPECT_EQ(channels.size(), voices.size());
    // Needed beside the size check: a single voice without a channel would add -1 to the set as
    // one more distinct value.
    EXPECT_FALSE(channels.contains(-1));
}

TEST_F(SdlAudioTest, FilesThatDoNotPlayAreReportedOnceAndGiveNoVoice) {
    LogCapture log;
    // Built directly with a made-up length and rate instead of through AudioClip::load, so it is
    // start that meets the missing file.
    const AudioClip missing(folder / "gone.wav", AudioFormat::Wav, 1.0, 22050, 1);
    EXPECT_EQ(device.start(missing, 1, false), 0u);
    EXPECT_EQ(device.start(missing, 1, false), 0u);
    EXPECT_TRUE(log.contains("gone.wav", LogLevel::Error));
    EXPECT_EQ(log.lines().size(), 1u) << "reported once, not on every start";

    std::ofstream(folder / "noise.wav") << "RIFF but not really a sound";
    const AudioClip garbage(folder / "noise.wav", AudioFormat::Wav, 1.0, 22050, 1);
    EXPECT_EQ(device.start(garbage, 1, false), 0u);
    EXPECT_TRUE(log.contains("noise.wav", LogLevel::Error));

    // 0 is what a failed start returns, so a caller may pass it on without checking.
    EXPECT_FALSE(device.isPlaying(0));
    device.stop(0);
    device.setVolume(0, 1);
}

TEST_F(SdlAudioTest, PlaysOggVorbis) {
    const auto tone = load(DRESSUP_BACKEND_TEST_DATA "/tone.ogg", "tone");
    ASSERT_TRUE(tone);
    ASSERT_EQ(tone->format(), AudioFormat::OggVorbis);
    LogCapture log;
    const VoiceId voice = device.start(*tone, 1, false);
    ASSERT_NE(voice, 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_TRUE(within(3, [&] { return !device.isPlaying(voice); }));
}

TEST_F(SdlAudioTest, PauseHoldsEveryVoiceAndThoseStartedMeanwhile) {
    // Longer than one mixing buffer, or the driver may have mixed the whole clip before the pause.
    const auto tap = clip("tap", 1.0);
    const VoiceId before = device.start(*tap, 0.8f, false);
    device.pauseAll(true);
    const VoiceId during = device.start(*tap, 0.8f, false);
    // 0.8 of 128 is 102.4, which the mixer holds as 102.
    EXPECT_EQ(Mix_Volume(device.channelOf(during), -1), 102) << "held at its own volume, not at nothing";
    SDL_Delay(300);
    EXPECT_TRUE(device.isPlaying(before));
    EXPECT_TRUE(device.isPlaying(during));

    device.pauseAll(false);
    EXPECT_TRUE(within(5, [&] { return !device.isPlaying(before) && !device.isPlaying(during); }));
}

// With no output the device plays nothing, warns once and answers as the recording device does.
TEST(SdlAudioSilent, KeepsVoicesByClipLengthWhenNoOutputOpens) {
    AudioDriver driver("nonexistent");
    // The capture has to exist before the device, whose constructor gives the warning counted
    // below.
    LogCapture log;
    SdlAudioDevice device;
    ASSERT_TRUE(device.silent());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("plays silently", LogLevel::Warning));
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));

    RecordingAudioDevice reference;
    // The files do not exist; what counts here is the length each clip states, 0.5 s and 2 s.
    const AudioClip tap("/no/such/tap.wav", AudioFormat::Wav, 0.5, 22050, 1);
    const AudioClip music("/no/such/music.ogg", AudioFormat::OggVorbis, 2.0, 44100, 2);
    struct Voices {
        VoiceId tap, music;
    };
    // Both devices get the same calls through their common interface, and each is later asked
    // about the ids it gave out itself.
    auto startBoth = [&](AudioDevice& d) {
        return Voices{d.start(tap, 1, false), d.start(music, 0.5f, true)};
    };
    const Voices silent = startBoth(device), recorded = startBoth(reference);

    auto same = [&](const char* when) {
        EXPECT_EQ(device.isPlaying(silent.tap), reference.isPlaying(recorded.tap)) << when;
        EXPECT_EQ(device.isPlaying(silent.music), reference.isPlaying(recorded.music)) << when;
    };
    same("at the start");
    EXPECT_TRUE(device.isPlaying(silent.tap));
    // The clock reads 0.2, 0.4, 0.6 and 3.6 s: the 0.5 s tap ends at the third step, while the
    // music passes its 2 s length and plays on because it loops.
    for (float step : {0.2f, 0.2f, 0.2f, 3.0f}) {
        device.advance(step);
        reference.advance(step);
        same("after advancing");
    }
    EXPECT_FALSE(device.isPlaying(silent.tap));
    EXPECT_TRUE(device.isPlaying(silent.music));

    // Held, the clock stands still.
    const VoiceId held = device.start(tap, 1, false);
    device.pauseAll(true);
    device.advance(5);
    EXPECT_TRUE(device.isPlaying(held));
    device.pauseAll(false);
    // Exactly the clip's length: a voice is over on reaching its end, not just after passing it.
    device.advance(0.5f);
    EXPECT_FALSE(device.isPlaying(held));

    device.stop(silent.music);
    reference.stop(recorded.music);
    same("after stopping");
    EXPECT_EQ(device.channelOf(silent.music), -1);
    EXPECT_EQ(log.lines().size(), 1u) << "nothing more to say";
}

}  // namespace
