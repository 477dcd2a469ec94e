// Audio tests: a scratch content folder, an empty settings store bound to the hub, and recording
// sound and haptics back ends.
#pragma once

#include <string>

#include "core/module.h"
#include "platform/content/asset_kinds.h"
#include "platform/device/audio.h"
#include "platform/device/haptics.h"
#include "platform/save/settings_store.h"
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
