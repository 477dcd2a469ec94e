// What the player hears: a sound manager as the boot scene has it (an effects player, short clips
// for the button and the camera shot), playing into a recording device that counts what started.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/content/asset_kinds.h"
#include "platform/device/audio.h"
#include "platform/scene/engine.h"
#include "platform/assets/resources.h"
#include "support/content_fixture.h"

namespace testing_support {

// What the player hears, from whatever plays it: a recording device in use while this lives.
class Ears {
public:
    Ears() { platform::AudioDevice::setCurrent(&device); }
    ~Ears() { platform::AudioDevice::setCurrent(nullptr); }
    Ears(const Ears&) = delete;
    Ears& operator=(const Ears&) = delete;

    // How many times the clip "Sound/<name>" started since the last forget().
    long count(const std::string& name) const {
        const std::string path = "Sound/" + name;
        return std::count_if(device.records().begin(), device.records().end(), [&](const auto& r) {
            return r.action == platform::RecordingAudioDevice::Action::Start && r.clip == path;
        });
    }
    void forget() { device.clearRecords(); }
    // The music playing now (looping voices), loudest first.
    std::vector<platform::RecordingAudioDevice::Playing> music() const {
        std::vector<platform::RecordingAudioDevice::Playing> loops;
        for (const auto& p : device.playing())
            if (p.loop) loops.push_back(p);
        std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) { return a.volume > b.volume; });
        return loops;
    }
    // The loudest music's clip, or "" in silence.
    std::string loudestMusic() const {
        const auto loops = music();
        return loops.empty() || loops.front().volume <= 0 ? "" : loops.front().clip;
    }

    platform::RecordingAudioDevice device;
};

class SoundsHeard {
public:
    SoundsHeard(platform::Engine& engine, platform::Resources& resources, const std::filesystem::path& content) {
        platform::AudioDevice::setCurrent(&device);
        std::filesystem::create_directories(content / "Sound");
        for (const char* clip : {"button_click", "camera_shot"})
            std::ofstream(content / "Sound" / (std::string(clip) + ".wav"), std::ios::binary) << wavBytes(0.1);
        platform::Object& o = engine.createObject("SoundManager");
        o.setActive(false);
        auto& effects = engine.createObject("Effects", &o).addComponent<platform::AudioPlayer>();
        auto& sound = o.addComponent<audio::SoundManager>();
        sound.audioSource = &effects;
        sound.mainButton = resources.load<platform::AudioClip>("Sound/button_click");
        sound.cameraShot = resources.load<platform::AudioClip>("Sound/camera_shot");
        o.setActive(true);
    }
    ~SoundsHeard() { platform::AudioDevice::setCurrent(nullptr); }
    SoundsHeard(const SoundsHeard&) = delete;
    SoundsHeard& operator=(const SoundsHeard&) = delete;

    // How many times the clip "Sound/<name>" started since the last forget().
    long count(const std::string& name) const {
        const std::string path = "Sound/" + name;
        return std::count_if(device.records().begin(), device.records().end(), [&](const auto& r) {
            return r.action == platform::RecordingAudioDevice::Action::Start && r.clip == path;
        });
    }
    void forget() { device.clearRecords(); }

    platform::RecordingAudioDevice device;
};

}  // namespace testing_support
