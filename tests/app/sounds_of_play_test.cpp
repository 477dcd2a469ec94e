// What a player hears on the shipped content: each place of the game has its own music and the
// change from one to the next is a cross-fade; each thing she does makes its own sound.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "support/play_fixture.h"
#include "support/sounds_heard.h"

namespace {

using testing_support::Ears;

constexpr const char* kRooms = "Sound/Music/music_rooms";
constexpr const char* kStory = "Sound/Music/music_story";
constexpr const char* kDiary = "Sound/Music/music_diary";

class SoundsOfPlay : public testing_support::PlayTest {
protected:
    // Plays on until `track` is the only music and at full volume; fails after `seconds`.
    bool musicSettlesOn(const std::string& track, double seconds = 10) {
        return run().runUntil(
            [&] {
                const auto music = ears.music();
                return music.size() == 1 && music.front().clip == track &&
                       music.front().volume >= audio::SoundManager::kVolume - 1e-4f;
            },
            int(seconds * 60));
    }

    Ears ears;
};

TEST_F(SoundsOfPlay, TheRoomsTheStoryAndTheDiaryEachHaveTheirMusicAndOneCrossFadesIntoTheNext) {
    start();
    EXPECT_TRUE(musicSettlesOn(kRooms)) << "the dressing room plays the rooms' track";

    ASSERT_TRUE(dressAndGoOn());
    // Into the story: for a while both tracks play, the room's going down as the story's comes up,
    // never both silent and never a jump.
    bool bothHeard = false;
    float lastStory = 0;
    ASSERT_TRUE(run().runUntil(
        [&] {
            const auto music = ears.music();
            float story = -1, rooms = -1;
            for (const auto& m : music) {
                if (m.clip == kStory) story = m.volume;
                if (m.clip == kRooms) rooms = m.volume;
            }
            if (story >= 0 && rooms > 0 && story > 0) bothHeard = true;
            if (story >= 0) {
                EXPECT_GE(story + 1e-4f, lastStory) << "the story's track only comes up";
                EXPECT_LE(story - lastStory, 0.05f) << "by small steps, not a jump";
                lastStory = story;
            }
            return story >= audio::SoundManager::kVolume - 1e-4f && rooms < 0;
        },
        60 * 30))
        << "the story's track did not take over";
    EXPECT_TRUE(bothHeard) << "a cross-fade, not a cut";

    winLevel();
    EXPECT_TRUE(musicSettlesOn(kDiary)) << "the win and the diary play the diary's track";
    claimAndWaitForTheDiary();
    EXPECT_EQ(ears.loudestMusic(), kDiary);

    tap(diaryNext());
    EXPECT_TRUE(musicSettlesOn(kRooms)) << "the next level's dressing room";
}

TEST_F(SoundsOfPlay, AReturningPlayerHearsTheDiaryAndSilenceOnceTheMusicIsOff) {
    startAtBoot(true);
    EXPECT_TRUE(musicSettlesOn(kRooms)) << "the boot scene plays the rooms' track";
    ASSERT_TRUE(run().runUntil([&] { return ears.loudestMusic() == kDiary; }, 60 * 20))
        << "the diary a returning player opens on";
    EXPECT_TRUE(musicSettlesOn(kDiary));

    audio::SoundManager& sound = *audio::SoundManager::Instance;
    core::Module::musicFx(false);
    sound.UpdateSoundBG();
    ASSERT_TRUE(run().runUntil([&] { return ears.music().empty(); }, 60 * 3))
        << "every track fades out and stops";
    core::Module::musicFx(true);
    sound.UpdateSoundBG();
    run().step();
    ASSERT_EQ(ears.music().size(), 1u);
    EXPECT_EQ(ears.music().front().clip, kDiary) << "music back on plays the place's own track";
    EXPECT_FLOAT_EQ(ears.music().front().volume, audio::SoundManager::kVolume)
        << "at once, as the rooms' does";
}

TEST_F(SoundsOfPlay, EachThingSheDoesHasItsSound) {
    // Level 3 has both steps; the coins buy a locked item on the way.
    app::PlayerBot& bot = startBot({.coins = 150, .level = 3});
    ASSERT_TRUE(run().runUntil([&] { return bot.finished; }, 60 * 240));
    ASSERT_TRUE(bot.failures.empty()) << bot.failures.front();
    ASSERT_GT(bot.purchases, 0);

    const struct {
        const char* action;
        const char* clip;
    } heard[] = {
        {"a page of the book turns", "page_turn"},
        {"the hand picks an item or a tool", "pick_up"},
        {"an item lands on her", "drop_on"},
        {"an item comes off her", "take_off"},
        {"a locked item is bought", "unlock"},
        {"the cream", "makeup_cream"},
        {"the sponge", "makeup_sponge"},
        {"the mascara pen", "makeup_mascara"},
        {"the contour pen", "makeup_contour"},
        {"a lipstick", "makeup_lipstick"},
        {"the lenses", "makeup_lens"},
        {"the lashes", "makeup_lashes"},
        {"the tick", "tick"},
        {"a bubble's line types out", "type_key"},
    };
    for (const auto& h : heard) EXPECT_GT(ears.count(h.clip), 0) << h.action << ": no " << h.clip;
}

}  // namespace
