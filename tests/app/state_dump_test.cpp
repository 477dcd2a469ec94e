// What a state dump says a player sees: what the heroine wears, the picture each image shows and
// the popups open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/play_fixture.h"
#include "ui/ui_controller.h"

namespace {

using Items = std::vector<std::string>;

class StateDumpInPlay : public testing_support::PlayTest {};

// Reads everything from dumps rather than from the game's objects, taking one before and one after
// each action to show that the dump follows the change.
TEST_F(StateDumpInPlay, ShowsWhatSheWearsWhatEachImageShowsAndTheOpenPopup) {
    start();
    // Takes a new dump at each call, so before and after are separate snapshots. It needs at least
    // one CharacterController in the scene, as front() has no meaning on an empty list.
    auto wears = [this] { return seenWith(seen(), "CharacterController").front().at("wears").get<Items>(); };
    const Items before = wears();
    const std::string skirt = wear(core::CharacterCloth::Skirt);
    ASSERT_FALSE(skirt.empty()) << "level 1 opens on skirts";
    // She must not have the skirt on at first, or finding it afterwards would prove nothing.
    EXPECT_EQ(std::find(before.begin(), before.end(), skirt), before.end());
    const Items after = wears();
    EXPECT_NE(std::find(after.begin(), after.end(), skirt), after.end());

    EXPECT_EQ(seen()["open"], platform::Json::array());
    tap(*find("HUD/UIRoot/GamePlay/SettingButton"));
    const platform::Json dump = seen();
    EXPECT_EQ(dump["open"], platform::Json::array({"SettingPopUp"}));
    std::vector<std::string> images;
    // Image entries without a picture are skipped.
    for (const platform::Json& image : seenWith(dump, "Image"))
        if (image.contains("image")) images.push_back(image["image"]);
    EXPECT_NE(std::find(images.begin(), images.end(), "Art/UI/Popup/switch_on"), images.end())
        << "the settings' switches show their pictures";
}

}  // namespace
