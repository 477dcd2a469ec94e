// The voices the build makes of the shipped tables reach the sound manager: every story line of
// a level's table speaks, its diary entry speaks in the diary, a reminder stays silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/content/asset_kinds.h"
#include "support/play_fixture.h"

namespace {

using testing_support::PlayTest;

// The result points into the list's own storage, so it holds while the list is unchanged. Null
// entries are skipped, and a key without a clip gives null.
const audio::Clip* named(const audio::ClipList& list, const std::string& key) {
    auto it = std::find_if(list.begin(), list.end(), [&](const audio::Clip& c) { return c && c->name() == key; });
    return it == list.end() ? nullptr : &*it;
}

class VoiceLines : public PlayTest {};

TEST_F(VoiceLines, EveryStoryAndDiaryLineOfTheShippedLevelsHasItsVoice) {
    start();
    const audio::SoundManager* sound = audio::SoundManager::Instance.get();
    ASSERT_TRUE(sound);
    const auto& levels = core::GameManager::Instance->levelsModel->levelInfos;
    ASSERT_FALSE(levels.empty());
    std::size_t lines = 0;
    for (const core::LevelInfo& level : levels) {
        auto table = session->resources.load<platform::LocalizationTable>("Localization/en/story" + level.id);
        ASSERT_TRUE(table) << level.id;
        for (const std::string& key : table->keys()) {
            const bool diary = key == level.diaryData.idLocalize;
            // A reminder is neither diary nor story, so both flags are false for it.
            const bool story = !diary && !key.starts_with("remind_");
            const audio::Clip* spoken = named(sound->listVoiceSoundEng, key);
            const audio::Clip* written = named(sound->listDiarySoundEng, key);
            // Both lists are checked for each key: a story line must be absent from the diary
            // list, a diary entry from the voice list, and a reminder from both.
            EXPECT_EQ(bool(spoken), story) << key;
            EXPECT_EQ(bool(written), diary) << key;
            if (const audio::Clip* clip = spoken ? spoken : written) {
                EXPECT_EQ((*clip)->format(), platform::AudioFormat::OggVorbis) << key;
                EXPECT_GT((*clip)->lengthSeconds(), 0.5) << key;
                ++lines;
            }
        }
        // The loop above sees just the keys in the table, so a diary key missing from it would go
        // unnoticed without this check.
        EXPECT_TRUE(named(sound->listDiarySoundEng, level.diaryData.idLocalize)) << level.diaryData.idLocalize;
    }
    // With three levels, three diary clips alone would fail here; a fourth clip is needed.
    EXPECT_GT(lines, levels.size()) << "the tables hold story lines beside the diary entries";
}

}  // namespace
