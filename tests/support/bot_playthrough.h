// The bot's whole play-throughs on the shared play fixture (PlayTest::startBot): the shipped game
// in a fresh save, played by app::PlayerBot as `--autoplay` plays it (the bot checks each of its
// moves against the game as it makes them: bot().failures), heard through a recording sound device,
// and the save read back from disk as the next start would find it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/player_bot.h"
#include "core/module.h"
#include "core/records.h"
#include "platform/device/audio.h"
#include "platform/save/settings_store.h"
#include "support/play_fixture.h"

namespace testing_support {

class BotPlaythrough : public PlayTest {
protected:
    BotPlaythrough() { platform::AudioDevice::setCurrent(&heard); }
    ~BotPlaythrough() override {
        session.reset();
        platform::AudioDevice::setCurrent(nullptr);
    }

    // Plays until the bot has played its levels to their end (or given up), for at most `seconds` of
    // game time; false when it had not by then.
    bool playToTheEnd(double seconds) {
        return run().runUntil([this] { return bot_->finished; }, int(seconds * 60));
    }
    // Plays on until `done`, or until the bot has failed a move, for at most `seconds`.
    template <class Done>
    bool playUntil(Done done, double seconds) {
        return run().runUntil([&] { return done() || !bot_->failures.empty(); }, int(seconds * 60));
    }
    // The bot's first failed move, or "" when every move held.
    std::string firstFailure() const { return bot_->failures.empty() ? "" : bot_->failures.front(); }

    // How many times a clip whose resource path ends in "/<name>" started playing.
    long timesHeard(const std::string& name) const {
        const std::string tail = "/" + name;
        return std::count_if(heard.records().begin(), heard.records().end(), [&](const auto& r) {
            return r.action == platform::RecordingAudioDevice::Action::Start && r.clip.size() >= tail.size() &&
                   r.clip.compare(r.clip.size() - tail.size(), tail.size(), tail) == 0;
        });
    }

    // What the next start finds: the game closed, its save read back from disk.
    struct Saved {
        int coins = 0;
        int level = 0;
        bool firstOpen = true;
        std::vector<core::ClothData> unlocked;
    };
    Saved closeAndReadSave() {
        session.reset();
        bot_ = nullptr;
        platform::SettingsStore store(save / "settings.json");
        core::Module::Bind(&store, nullptr);
        Saved saved;
        saved.coins = core::Module::cr_Coin();
        saved.level = core::Module::currentLevel();
        saved.firstOpen = core::Module::isFirstOpen();
        core::ClothUnlockData unlocked;
        unlocked.LoadData();
        saved.unlocked = unlocked.clothDatas;
        core::Module::Bind(nullptr, nullptr);
        return saved;
    }

    platform::RecordingAudioDevice heard;
};

}  // namespace testing_support
