/*
 * Dresses a character rig and checks the skins it shows, the records its slots keep, the items
 * sent back to the book and the progress it reports. A view's skin and a slot's record are
 * separate state and may disagree, so the tests look at both. Clothes arrive by three paths with
 * different rules: equipping an item, CallStart for a stored outfit, and Action_TrigerMakeup for
 * make-up. Progress counts slots that differ from a baseline look, which Action_Reset moves and
 * Action_Clean goes back to.
 */
#include "dressing/character_controller.h"

#include <algorithm>

#include "platform/util/log.h"

#include "rig_fixture.h"

namespace {

using testing_support::cloth;
using Cloth = core::CharacterCloth;

bool has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// One equip and its expected outcome. Skins and records are listed apart because a view can change
// while its slot keeps the old record. A slot named in neither takers nor keepers has its record
// left unchecked.
struct EquipRow {
    const char* what;
    std::vector<core::ClothData> worn;  // applied through CallStart first
    core::ClothData item;
    std::map<std::string, std::string> skins;  // view field -> skin afterwards
    std::vector<std::string> takers;           // slots whose record becomes the item
    std::vector<std::string> keepers;          // slots whose record stays
    std::vector<std::string> returned;         // clothIds sent back to the book
};

class EquipTable : public testing_support::RigTest {};

TEST_F(EquipTable, EachTypeDressesItsViewsAndTakesOffWhatItReplaces) {
    // In the first row the skirt view falls back to "skirt-0" while the skirt slot's record is
    // still "skirt-1": taking a garment off resets what is seen, not what is recorded. In the coat
    // and hair rows nothing was put on beforehand, so the item sent back is the default one,
    // "coat-0" or "hair-1".
    const EquipRow rows[] = {
        {"a dress takes off the skirt and the shirt",
         {cloth(Cloth::Skirt, "skirt-1"), cloth(Cloth::Shirt, "shirt-1")},
         cloth(Cloth::Dress, "dress-1"),
         {{"slot_Dress", "dress-1"},
          {"slot_DressUnder", "dress-1"},
          {"slot_Skirt", "skirt-0"},
          {"slot_Shirt", "shirt-0"}},
         {"slot_Dress", "slot_DressUnder"},
         {"slot_Skirt", "slot_Shirt"},
         {"skirt-1", "shirt-1"}},
        {"a skirt takes off the dress",
         {cloth(Cloth::Dress, "dress-1")},
         cloth(Cloth::Skirt, "skirt-1"),
         {{"slot_Skirt", "skirt-1"}, {"slot_Dress", "dress-0"}, {"slot_DressUnder", "dress-0"}},
         {"slot_Skirt"},
         {"slot_DressUnder"},
         {"dress-1"}},
        {"a shirt takes off the dress",
         {cloth(Cloth::Dress, "dress-1")},
         cloth(Cloth::Shirt, "shirt-1"),
         {{"slot_Shirt", "shirt-1"}, {"slot_Dress", "dress-0"}, {"slot_DressUnder", "dress-0"}},
         {"slot_Shirt"},
         {},
         {"dress-1"}},
        {"a coat dresses both coat views, only the front slot keeps it",
         {},
         cloth(Cloth::Coat, "coat-1"),
         {{"slot_Coat", "coat-1"}, {"slot_CoatUnder", "coat-1"}},
         {"slot_Coat"},
         {"slot_CoatUnder"},
         {"coat-0"}},
        {"a hair style dresses both hair views, only the back slot keeps it",
         {},
         cloth(Cloth::Hair, "hair-2"),
         {{"slot_Hair_Under", "hair-2"}, {"slot_Hair_Top", "hair-2"}},
         {"slot_Hair_Under"},
         {"slot_Hair_Top"},
         {"hair-1"}},
        {"eyes change the view without a record",
         {},
         cloth(Cloth::Eyes, "eyes-2"),
         {{"slot_Eyes", "eyes-2"}},
         {},
         {"slot_Eyes"},
         {}},
    };
    for (const EquipRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs an untouched rig, so the fixture is rebuilt by hand. The first pass tears
        // down the rig that the framework set up, and the last rig is left for the framework's own
        // TearDown. The maps are cleared between the two calls so that no entry from the old rig
        // remains.
        TearDown();
        views.clear();
        slots.clear();
        SetUp();
        core::CharacterData outfit;
        outfit.clothDatas = row.worn;
        rig->CallStart(outfit);
        // Taken after CallStart, so a keeper is compared with the outfit put on for this row and
        // not with the bare rig.
        std::map<std::string, core::ClothData> before;
        for (auto& [field, slot] : slots) before[field] = slot->clothData;
        // Drops whatever CallStart reported, so the single progress event expected below can only
        // come from the equip.
        forgetEvents();

        auto& item = equip(row.item);

        for (const auto& [field, expected] : row.skins) EXPECT_EQ(skin(field.c_str()), expected) << field;
        for (const auto& field : row.takers) EXPECT_EQ(slots[field]->clothData, row.item) << field;
        for (const auto& field : row.keepers) EXPECT_EQ(slots[field]->clothData, before[field]) << field;
        // The listed ids must be among those sent back; further ones are allowed.
        for (const auto& id : row.returned) EXPECT_TRUE(has(backs, id)) << id;
        EXPECT_EQ(item.backToBase, 1);
        // Stops here on a mismatch, because back() on an empty list is undefined.
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress.back(), rig->scoreChangeCloth());
    }
}

TEST_F(EquipTable, AViewSwitchesToTheFirstAssetHoldingTheSkinAndKeepsItsOwnOtherwise) {
    platform::SkeletonView& shoes = *views["slot_Shoes"];
    // The second shoe asset is the one holding "shoes-7"; the view starts on the first, so the
    // equip has to switch.
    auto second = rig->slots_Shoes[1];

    equip(cloth(Cloth::Shoes, "shoes-7"));
    EXPECT_EQ(shoes.asset, second);
    EXPECT_EQ(shoes.skinName, "shoes-7");

    // No asset has this skin, so view and record part ways: the view stays on "shoes-7" while the
    // slot records "shoes-99".
    auto& lost = equip(cloth(Cloth::Shoes, "shoes-99"));
    EXPECT_EQ(shoes.asset, second) << "no asset holds it: the view keeps what it had";
    EXPECT_EQ(shoes.skinName, "shoes-7");
    EXPECT_EQ(slots["slot_Shoes"]->clothData.clothId, "shoes-99") << "the slot still takes the record";
    EXPECT_EQ(lost.backToBase, 1);
}

TEST_F(EquipTable, ProgressCountsChangedSlotsAndABodyOnlyChangesTheSprite) {
    equip(cloth(Cloth::Dress, "dress-1"));
    equip(cloth(Cloth::Shoes, "shoes-7"));
    EXPECT_EQ(progress, (std::vector<int>{2, 3})) << "dress front and back are two slots";

    // A body changes the sprite but is not counted, so progress stays at 3.
    equip(cloth(Cloth::Body, "3"));
    EXPECT_EQ(rig->slot_body->sprite->resourcePath(), "Art/Character/body/body3");
    EXPECT_EQ(progress.back(), 3);
    equip(cloth(Cloth::Body, "9"));
    EXPECT_EQ(rig->slot_body->sprite, rig->bodyTypes.front()) << "an unknown body shows the first one";

    // From 3, the two dress slots return to their base look (-2) and the skirt differs from its
    // own (+1), which gives 2.
    equip(cloth(Cloth::Skirt, "skirt-1"));
    EXPECT_EQ(progress.back(), 2) << "the dress came off, the skirt went on";
}

TEST_F(EquipTable, AStoredOutfitAppliesWithoutSwitchingAssets) {
    core::CharacterData outfit;
    outfit.skinId = "2";
    // Ids and names differ on purpose. The body entry's "x" must lose to the outfit's skinId, and
    // the eyes must show "eyes-2" from the name, not "e" from the id.
    outfit.clothDatas = {cloth(Cloth::Body, "x"), cloth(Cloth::Eyes, "e", "eyes-2"),
                         cloth(Cloth::Mascara, "mascara-1"), cloth(Cloth::Shoes, "shoes-7")};
    platform::LogCapture log;  // the view's own asset lacks "shoes-7" and warns
    rig->CallStart(outfit);
    EXPECT_EQ(rig->slot_body->sprite->resourcePath(), "Art/Character/body/body2")
        << "from the character's skinId";
    EXPECT_EQ(skin("slot_Eyes"), "eyes-2") << "eyes take the clothName";
    EXPECT_EQ(skin("slot_Mascara"), "mascara-0") << "a stored mascara changes nothing";
    // Unlike an equip, the stored outfit sets the skin name even though the view's current asset
    // does not hold it.
    EXPECT_EQ(skin("slot_Shoes"), "shoes-7");
    EXPECT_EQ(views["slot_Shoes"]->asset, rig->slots_Shoes[0]) << "no asset switch";
}

TEST_F(EquipTable, SaveToCharacterListsMakeUpSlotsThenClothSlots) {
    equip(cloth(Cloth::Skirt, "skirt-1"));
    core::CharacterData saved = rig->SaveToCharacter();
    std::vector<std::string> ids;
    for (const auto& d : saved.clothDatas) ids.push_back(d.clothId);
    // The order is part of the result. The dress is listed twice, for its front and back slots,
    // while hair and coat appear once each; that puts the skirt at index 8, which is read below.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"eyes-1", "mouth-1", "mascara-0", "hair-1", "earings-0", "dress-0",
                                        "dress-0", "coat-0", "skirt-1", "shirt-0", "shoes-0"}));
    const core::ClothData& skirt = saved.clothDatas[8];
    EXPECT_EQ(skirt.clothName, "skirt-1");
    EXPECT_EQ(skirt.clothType, Cloth::Skirt);
    EXPECT_EQ(skirt.clothCoin, core::ClothData{}.clothCoin);
    // The returned record carries clothes only: skinId and characterName come back empty, so it is
    // not a complete character by itself.
    EXPECT_EQ(saved.skinId, "");
    EXPECT_EQ(saved.characterName, "");
}

TEST_F(EquipTable, CheckClothComparesTheNameWithTheWornSkins) {
    equip(cloth(Cloth::Skirt, "skirt-1"));
    // The matching value sits in the name here and in the id on the next line, so a comparison of
    // the wrong field fails one of the two.
    EXPECT_TRUE(rig->CheckCloth(cloth(Cloth::Skirt, "anything", "skirt-1")));
    EXPECT_FALSE(rig->CheckCloth(cloth(Cloth::Skirt, "skirt-1", "Red skirt"))) << "the id is not compared";
    EXPECT_FALSE(rig->CheckCloth(cloth(Cloth::Eyes, "eyes-1"))) << "make-up slots are not cloth slots";
}

TEST_F(EquipTable, MakeUpAppliesByNameAndResetCleanMoveTheBaseline) {
    // Both make-up items share the id "m", so only the name can pick the right skin.
    rig->Action_TrigerMakeup(cloth(Cloth::Mascara, "m", "mascara-1"));
    rig->Action_TrigerMakeup(cloth(Cloth::Mouth, "m", "mouth-2"));
    rig->Action_TrigerMakeup(cloth(Cloth::Shoes, "shoes-7"));
    EXPECT_EQ(skin("slot_Mascara"), "mascara-1");
    EXPECT_EQ(skin("slot_Shoes"), "shoes-0") << "not a make-up type";
    // The shoes are refused, yet a third progress event still goes out with the unchanged count of
    // 2.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 2}));

    rig->Action_Clean();
    EXPECT_EQ(skin("slot_Mouth"), "mouth-2") << "the face was never dirty";
    EXPECT_EQ(progress.size(), 3u);

    // Clean acts only when the level says the face is dirty; then both make-up views return to the
    // baseline and progress drops to 0.
    testing_support::LevelStandIn::bound(engine).dirty = true;
    rig->Action_Clean();
    EXPECT_EQ(skin("slot_Mouth"), "mouth-1");
    EXPECT_EQ(skin("slot_Mascara"), "mascara-0");
    EXPECT_EQ(progress.back(), 0);

    rig->Action_TrigerMakeup(cloth(Cloth::Mouth, "m", "mouth-2"));
    // Takes the current look as the new baseline. "mouth-2" no longer counts as a change, and the
    // Clean below leaves it on where the earlier one went back to "mouth-1".
    rig->Action_Reset();
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(rig->scoreMakeUpWin(), 0) << "the new look is the baseline";
    rig->Action_Clean();
    EXPECT_EQ(skin("slot_Mouth"), "mouth-2");
}

}  // namespace
