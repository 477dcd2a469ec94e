// A two-step level played by the bot through the pointer alone, on the shipped content: dressing,
// then the make-up step with every kind of tool, then the tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "dressing/character_controller.h"
#include "dressing/slot_anim.h"
#include "flow/level_controller.h"
#include "makeup/makeup_ctrl.h"
#include "support/bot_playthrough.h"

namespace {

// A missing view gives a text that matches no expected skin, so the check fails with a readable
// message instead of dereferencing null.
std::string skinOf(const platform::Handle<platform::SkeletonView>& view) {
    return view ? view->skinName : "(none)";
}

// Type and name must match in the same entry; the right skin under another type does not count.
bool lookHas(const core::CharacterData& look, core::CharacterCloth type, const std::string& skin) {
    return std::any_of(look.clothDatas.begin(), look.clothDatas.end(), [&](const core::ClothData& c) {
        return c.clothType == type && c.clothName == skin;
    });
}

using MakeupPlaythrough = testing_support::BotPlaythrough;

TEST_F(MakeupPlaythrough, TheBotDressesHerMakesHerUpWithEveryToolAndTicksOnToTheStory) {
    startBot({.level = 3});
    ASSERT_TRUE(playToTheEnd(120));
    runSeconds(0.5);

    EXPECT_EQ(firstFailure(), "");
    EXPECT_EQ(bot().kitTurns, 4) << "every page of the kit";
    EXPECT_EQ(bot().madeUp, 6) << "mascara twice (the sponge took the first off), contour, lipstick, lenses, lashes";

    ASSERT_NE(level(), nullptr);
    ASSERT_TRUE(level()->makeupCtrl);
    dressing::CharacterController& dressed = *level()->characterController;
    dressing::CharacterController& face = *level()->makeupCtrl->m_Character;
    // Her face: the dirt gone and each tool's colour on.
    EXPECT_FALSE(face.face_Dirty->object().activeSelf());
    EXPECT_EQ(skinOf(face.slot_Mascara), "mascara-2");
    EXPECT_EQ(skinOf(face.slot_Contouring), "contouring-3");
    EXPECT_EQ(skinOf(face.slot_Mouth), "mouth-2");
    EXPECT_EQ(skinOf(face.slot_Pupil), "pupil-5");
    EXPECT_EQ(skinOf(face.slot_Eyes), "eyes-3");
    // She still wears what she was dressed in.
    for (const auto& slot : dressed.slotCloths) {
        if (!slot || !slot->isEquiped()) continue;
        EXPECT_TRUE(lookHas(level()->levelCharData, slot->typeCloth, slot->GetClothdata().clothName))
            << slot->GetClothdata().clothName;
    }
    // The tick made the made-up look the level's, for the story to come.
    EXPECT_TRUE(lookHas(level()->levelCharData, core::CharacterCloth::Mascara, "mascara-2"));
    EXPECT_TRUE(lookHas(level()->levelCharData, core::CharacterCloth::Contouring, "contouring-3"));
    EXPECT_TRUE(lookHas(level()->levelCharData, core::CharacterCloth::Mouth, "mouth-2"));
    EXPECT_TRUE(lookHas(level()->levelCharData, core::CharacterCloth::Pupil, "pupil-5"));
    EXPECT_TRUE(lookHas(level()->levelCharData, core::CharacterCloth::Eyes, "eyes-3"));
    EXPECT_TRUE(analytics.sent("complete_cloth_3"));
    EXPECT_TRUE(analytics.sent("complete_makeup_3"));
}

}  // namespace
