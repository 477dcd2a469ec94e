// Audio tests: a scratch content folder, an empty settings store bound to the hub, and recording
// sound and haptics back ends.
#pragma once

#include <string>

#include "core/module.h"
#include "platform/asset_kinds.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/settings_store.h"
#include "support/content_fixture.h"
#include "support/temp_folder.h"

namespace audio_testing {

class AudioTest : public testing_support::ContentTest {
protected:
    AudioTest() {
        core::Module::Bind(&store, nullptr);
        platform::AudioDevice::setCurrent(&device);
        platform::Haptics::setCurrent(&haptics);
    }
    ~AudioTest() override { core::Module::Bind(nullptr, nullptr); }

    // A mono 8 kHz 8-bit WAV file `seconds` long at content/<path>.wav.
    void writeWav(const std::string& path, double seconds) {
        const auto samples = static_cast<std::uint32_t>(seconds * 8000);
        auto le = [](std::uint32_t v, int bytes) {
            std::string s;
            for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
            return s;
        };
        std::string b = "RIFF" + le(36 + samples, 4) + "WAVE";
        b += "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
        b += "data" + le(samples, 4) + std::string(samples, '\x80');
        write(path + ".wav", b);
    }
    platform::AssetRef<platform::AudioClip> clip(const std::string& path, double seconds = 1) {
        writeWav(path, seconds);
        return resources->load<platform::AudioClip>(path);
    }

    testing_support::TempFolder folder;
    platform::SettingsStore store{folder / "settings.json"};
    platform::RecordingAudioDevice device;
    platform::RecordingHaptics haptics;
};

}  // namespace audio_testing
