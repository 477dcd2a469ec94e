#include "dressing/slot_anim.h"

#include "platform/util/log.h"
#include "platform/scene/physics.h"
#include "rig_fixture.h"

namespace {

using testing_support::cloth;
using Cloth = core::CharacterCloth;

class SlotTaps : public testing_support::RigTest {};

struct TapRow {
    const char* slot;
    core::ClothData worn;  // equipped first, unless its type is None
    std::map<std::string, std::string> skins;
    // Whether the tap raises OnSliderDecrease, once; the other two events are expected for every
    // row.
    bool decreases;
};

TEST_F(SlotTaps, ATapTakesTheItemOffOrOnlyReRaisesTheEvents) {
    const TapRow rows[] = {
        {"slot_Skirt", cloth(Cloth::Skirt, "skirt-1"), {{"slot_Skirt", "skirt-0"}}, true},
        {"slot_Dress",
         cloth(Cloth::Dress, "dress-1"),
         {{"slot_Dress", "dress-0"}, {"slot_DressUnder", "dress-0"}},
         true},
        {"slot_Coat",
         cloth(Cloth::Coat, "coat-1"),
         {{"slot_Coat", "coat-0"}, {"slot_CoatUnder", "coat-0"}},
         true},
        {"slot_Shirt", cloth(Cloth::None, ""), {{"slot_Shirt", "shirt-0"}}, false},  // already default
        {"slot_Earings", cloth(Cloth::Earings, "earings-1"), {{"slot_Earings", "earings-1"}}, false},
    };
    for (const TapRow& row : rows) {
        SCOPED_TRACE(row.slot);
        if (row.worn.clothType != Cloth::None) equip(row.worn);
        dressing::SlotAnim& slot = *slots[row.slot];
        // Copied after the equip and before the tap, as slot is a reference and would show any
        // change made by the tap.
        const core::ClothData record = slot.clothData;
        forgetEvents();

        slot.OnClickChangeDefault();

        for (const auto& [field, expected] : row.skins) EXPECT_EQ(skin(field.c_str()), expected) << field;
        EXPECT_EQ(decreases.size(), row.decreases ? 1u : 0u);
        EXPECT_EQ(backs, std::vector<std::string>{record.clothId});
        EXPECT_EQ(progress, std::vector<int>{rig->scoreChangeCloth()});
        EXPECT_EQ(slot.clothData, record) << "taking off keeps the record";
    }
    // The coat went off in its row and no later row touches it, so its view must still refuse
    // touches here.
    EXPECT_FALSE(views["slot_Coat"]->receivesTouches);
}

TEST_F(SlotTaps, HairGoesBackToTheCharactersOwnUnlessItIsHers) {
    core::CharacterData own;
    own.skinId = "hair-1";
    own.clothDatas = {cloth(Cloth::Body, "1"), cloth(Cloth::Hair, "hair-1")};
    rig->CallStart(own);
    // Without this levelCharacter() answers null, and there would be no character to say that
    // hair-1 is her own.
    testing_support::LevelStandIn::bound(engine).character = rig;
    dressing::SlotAnim& hair = *slots["slot_Hair_Under"];
    forgetEvents();
    hair.OnClickChangeDefault();
    EXPECT_TRUE(decreases.empty()) << "her own hair stays";
    EXPECT_EQ(backs.size(), 1u);
    EXPECT_EQ(progress.size(), 1u);

    equip(cloth(Cloth::Hair, "hair-2"));
    forgetEvents();
    hair.OnClickChangeDefault();
    EXPECT_EQ(decreases, std::vector<std::string>{"hair-2"});
    EXPECT_EQ(skin("slot_Hair_Under"), "hair-1");
    EXPECT_EQ(skin("slot_Hair_Top"), "hair-1");
    // Back in hair-1 the score is 0, and it is reported once.
    EXPECT_EQ(progress, std::vector<int>{0});
}

TEST_F(SlotTaps, NoTapCountsWhileWonInMakeUpOrWithTheHandBlocked) {
    equip(cloth(Cloth::Skirt, "skirt-1"));
    auto& play = testing_support::LevelStandIn::bound(engine);
    // Pointers to members let one loop raise each flag alone, so each is shown to block the tap by
    // itself; the skirt from the one equip must survive all three.
    for (bool testing_support::LevelStandIn::*flag : {&testing_support::LevelStandIn::won,
                                                      &testing_support::LevelStandIn::makeup,
                                                      &testing_support::LevelStandIn::handBlocked}) {
        play.won = play.makeup = play.handBlocked = false;
        play.*flag = true;
        forgetEvents();
        slots["slot_Skirt"]->OnClickChangeDefault();
        EXPECT_EQ(skin("slot_Skirt"), "skirt-1");
        EXPECT_TRUE(backs.empty() && progress.empty() && decreases.empty());
    }
}

TEST_F(SlotTaps, EquipEffectShowsThenHidesHalfASecondLater) {
    platform::Object& fxObject = engine.createObject("Fx", &views["slot_Shoes"]->object());
    auto& fx = fxObject.addComponent<platform::SkeletonView>();
    fx.asset = testing_support::skeletonWithSkins("Skeleton/Test/Sparkle", {"default"});
    platform::LogCapture log;  // the sparkle has no "animation" to play; only its showing matters
    fxObject.setActive(false);
    slots["slot_Shoes"]->fxEquipItem = fx;
    equip(cloth(Cloth::Shoes, "shoes-7"));
    EXPECT_TRUE(fxObject.activeSelf());
    run.runSeconds(0.6);
    EXPECT_FALSE(fxObject.activeSelf());
}

}  // namespace

namespace {

class SlotDelivery : public testing_support::RigTest {
protected:
    // A thing on `layer` touching the slot; a cloth item of `data` when it has a type.
    platform::BoxCollider& thing(int layer, const core::ClothData& data) {
        // Type None leaves the thing without a ClothSlot, which is how the sponge is made. The
        // collider comes back because that is what OnTriggerEnter takes.
        platform::Object& o = engine.createObject("Thing");
        o.setLayer(layer);
        if (data.clothType != Cloth::None)
            o.addComponent<testing_support::CountingClothSlot>().clothData = data;
        return o.addComponent<platform::BoxCollider>();
    }
};

TEST_F(SlotDelivery, OnlyItemsOfTheSlotsTypeOnTheItemLayerAreEquipped) {
    auto& play = testing_support::LevelStandIn::bound(engine);
    dressing::SlotAnim& skirt = *slots["slot_Skirt"];

    // Each refusal breaks one condition: a shirt on the item layer has the wrong type, a skirt on
    // layer 3 the wrong layer.
    skirt.OnTriggerEnter(thing(dressing::SlotAnim::kClothItemLayer, cloth(Cloth::Shirt, "shirt-1")));
    skirt.OnTriggerEnter(thing(3, cloth(Cloth::Skirt, "skirt-1")));
    platform::BoxCollider& sponge = thing(dressing::SlotAnim::kCleanToolLayer, cloth(Cloth::None, ""));
    auto& cleaner = sponge.object().addComponent<testing_support::CountingCleaner>();
    skirt.OnTriggerEnter(sponge);
    EXPECT_EQ(skin("slot_Skirt"), "skirt-0");
    EXPECT_EQ(skin("slot_Shirt"), "shirt-0");
    EXPECT_EQ(cleaner.cleans, 0) << "only the face slot takes cleaning tools";

    skirt.OnTriggerEnter(thing(dressing::SlotAnim::kClothItemLayer, cloth(Cloth::Skirt, "skirt-1")));
    run.runFrames(1);
    EXPECT_EQ(skin("slot_Skirt"), "skirt-1");
    // The count rises inside the dropItem() routine, so 1 means it ran once over the four
    // deliveries so far.
    EXPECT_EQ(play.drops, 1);

    play.won = true;
    // A skirt-0 is offered over the worn skirt-1, so taking it would show in the skin.
    skirt.OnTriggerEnter(thing(dressing::SlotAnim::kClothItemLayer, cloth(Cloth::Skirt, "skirt-0")));
    EXPECT_EQ(skin("slot_Skirt"), "skirt-1") << "nothing is taken after the win";
}

}  // namespace
