// The friend in level 4's story is dressed like the heroine: in what the player put on her, as
// the state dump shows them both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/play_fixture.h"

namespace {

using Items = std::vector<std::string>;

class FriendLook : public testing_support::PlayTest {
protected:
    static Items wears(const platform::Json& entry) { return entry.at("wears").get<Items>(); }
    // A slot's bare look ("dress-0") is what she starts in.
    static bool dressed(const std::string& item) { return !item.ends_with("-0"); }
};

TEST_F(FriendLook, TheFriendWearsTheHeroinesOutfitAsTheStoryBegins) {
    start(0, false, 4);
    bool dressedInOne = false;
    for (core::CharacterCloth type : {core::CharacterCloth::Dress, core::CharacterCloth::Skirt,
                                      core::CharacterCloth::Shirt, core::CharacterCloth::Shoes})
        dressedInOne = dressedInOne || !wear(type).empty();
    ASSERT_TRUE(dressedInOne) << "level 4 opens with clothes the friend copies";
    ASSERT_TRUE(dressAndGoOn());
    ASSERT_TRUE(run().runUntil([this] { return level()->storyStepIndex >= 0; }, 60 * 20));
    runSeconds(0.5);

    const platform::Json dump = seen();
    const std::vector<platform::Json> heroines = seenWith(dump, "CharacterController");
    const std::vector<platform::Json> friends = seenWith(dump, "SubCharacterStory");
    ASSERT_EQ(heroines.size(), 1u);
    ASSERT_EQ(friends.size(), 1u);
    const Items hers = wears(heroines.front()), theirs = wears(friends.front());
    ASSERT_FALSE(theirs.empty());
    for (const std::string& item : theirs)
        EXPECT_NE(std::find(hers.begin(), hers.end(), item), hers.end()) << item << " is not on the heroine";
    EXPECT_TRUE(std::any_of(theirs.begin(), theirs.end(), dressed)) << "the friend is in her starting look: " << friends.front().at("wears").dump()
        << "; the heroine wears " << heroines.front().at("wears").dump();
}

}  // namespace
