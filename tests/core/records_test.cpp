/*
 * Pins the JSON form of the plain records: their defaults, enumerations as integers, and reading
 * that merges into an existing record instead of replacing it.
 */
#include "core/records.h"

#include <gtest/gtest.h>

using namespace core;
using platform::Json;

TEST(Records, FreshRecordsHaveTheirDefaultsAndJsonForms) {
    // The comparison is on the dumped text, so the order of the fields counts as well as their
    // names and values.
    EXPECT_EQ(platform::toJson(ClothData{}).dump(),
              R"({"clothId":"0","clothName":"0","clothValue":1.0,"clothCoin":100,"clothType":0,"unlock":0})");
    StoryStep story;
    EXPECT_FLOAT_EQ(story.timeShow, 3);
    EXPECT_EQ(platform::toJson(story)["storyDesc"], (Json{{"id", 0}, {"descTxt", ""}, {"idLocalize", ""}}));
    EXPECT_EQ(platform::toJson(story)["localScale"], (Json{{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}));
    LevelInfo level;
    EXPECT_FLOAT_EQ(level.timeShowDiaryText, 6);
    EXPECT_FALSE(platform::toJson(level).contains("pageControllers")) << "asset links are not data";
    EXPECT_EQ(platform::toJson(DataConfigRemote{})["gameURL"], kGameUrl);
}

TEST(Records, EnumerationsAreWrittenAndReadAsIntegers) {
    ClothData cloth;
    cloth.unlock = UnlockCloth::LockReward;
    cloth.clothType = CharacterCloth::Contouring;
    const Json j = platform::toJson(cloth);
    // Written out as numbers on purpose: moving an enumerator would change the meaning of data
    // already saved.
    EXPECT_EQ(j["unlock"], 3);
    EXPECT_EQ(j["clothType"], 14);
    ClothData back;
    platform::fromJson(back, j);
    EXPECT_EQ(back, cloth);
}

TEST(Records, ReadingKeepsWhatTheTextLeavesOut) {
    CharacterData look;
    look.skinId = "2";
    look.clothDatas.push_back({"dress-3", "dress-3", 1, 100, CharacterCloth::Dress, UnlockCloth::Unlock});
    // The skinId present in the text overwrites the old one, the unknown key is ignored, and
    // clothDatas is not mentioned and so keeps its dress.
    platform::fromJson(look, Json::parse(R"({"skinId": "1", "unknown": 5})"));
    EXPECT_EQ(look.skinId, "1");
    ASSERT_EQ(look.clothDatas.size(), 1u) << "an absent list stays as it was";
    EXPECT_EQ(look.clothDatas[0].clothId, "dress-3");
}
