// A small dressed character for the dressing tests: one view per slot, each on its own child
// object with a SlotAnim, skins from tiny skeletons built here, and the hub's events recorded.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/module.h"
#include "dressing/character_controller.h"
#include "dressing/cloth_slot.h"
#include "dressing/slot_anim.h"
#include "platform/util/json.h"
#include "stand_ins.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A one-bone skeleton holding exactly the skins named.
inline std::shared_ptr<platform::SkeletonAsset> skeletonWithSkins(const std::string& path,
                                                                  std::initializer_list<const char*> skins) {
    // The skins are empty objects, since the tests that use them compare skin names and not what
    // is drawn. The slot refers to its bone by name, so "root" must be the same in both entries.
    platform::Json json = {{"bones", platform::Json::array({{{"name", "root"}}})},
                           {"slots", platform::Json::array({{{"name", "cloth"}, {"bone", "root"}}})},
                           {"skins", platform::Json::object()}};
    for (const char* skin : skins) json["skins"][skin] = platform::Json::object();
    platform::ContentErrors errors;
    auto asset = platform::SkeletonAsset::fromJson(json, path, errors);
    // The message is streamed only when the expectation fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    return asset;
}

// An empty name falls back to the id: cloth(Cloth::Skirt, "skirt-1") is named "skirt-1" too.
inline core::ClothData cloth(core::CharacterCloth type, std::string id, std::string name = "") {
    core::ClothData data;
    data.clothType = type;
    data.clothId = id;
    data.clothName = name.empty() ? id : name;
    return data;
}

// An item whose trip back to its book cell is counted.
class CountingClothSlot : public platform::ComponentOf<CountingClothSlot, dressing::ClothSlot> {
public:
    int backToBase = 0;
    // Counts instead of moving, so an item made without a book cell can be sent back; the base
    // version does not run.
    void BackToBase() override { ++backToBase; }
};

// Set-up goes in a fixed order: build the views and slots under an inactive root, link them to the
// rig, hand out the skeletons, activate, run one frame, and only then listen, so events from
// starting up are not recorded. Tests then drive the rig through equip() or a slot's own methods
// and read the outcome from skin() and the recorded events.
class RigTest : public EngineTest {
protected:
    using Cloth = core::CharacterCloth;
    dressing::CharacterController* rig = nullptr;
    std::map<std::string, platform::SkeletonView*> views;  // by field name
    std::map<std::string, dressing::SlotAnim*> slots;
    std::vector<int> progress;                  // Event_EndProcess values
    std::vector<std::string> backs, decreases;  // clothIds of SlotBackClick / OnSliderDecrease
    std::vector<core::EventHub<int>::Token> tokens;

    void SetUp() override {
        platform::Object& root = engine.createObject("Character");
        // Inactive while it is being wired, so that no component starts with its fields still
        // empty.
        root.setActive(false);
        rig = &root.addComponent<dressing::CharacterController>();
        for (const char* name : {"body1", "body2", "body3"}) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->setResourcePath(std::string("Art/Character/body/") + name);
            rig->bodyTypes.push_back(sprite);
        }
        rig->slot_body = root.addComponent<platform::Image>();

        // field, starting skin, slot type (None: no slot), in slotCloths, in slotMakeups
        struct ViewRow {
            const char* field;
            const char* skin;
            Cloth type;
            bool cloth, makeup;
        };
        // slot_Dress and slot_DressUnder are both listed in slotCloths under the type Dress, while
        // slot_Hair_Top and slot_CoatUnder are in neither list and are reached through their
        // partner's link or the rig's own field.
        const ViewRow rows[] = {
            {"slot_Hair_Under", "hair-1", Cloth::Hair, true, false},
            {"slot_Hair_Top", "hair-1", Cloth::Hair, false, false},
            {"slot_Eyes", "eyes-1", Cloth::Eyes, false, true},
            {"slot_Mouth", "mouth-1", Cloth::Mouth, false, true},
            {"slot_Mascara", "mascara-0", Cloth::Mascara, false, true},
            {"slot_Earings", "earings-0", Cloth::Earings, true, false},
            {"slot_Dress", "dress-0", Cloth::Dress, true, false},
            {"slot_DressUnder", "dress-0", Cloth::Dress, true, false},
            {"slot_Coat", "coat-0", Cloth::Coat, true, false},
            {"slot_CoatUnder", "coat-0", Cloth::Coat, false, false},
            {"slot_Skirt", "skirt-0", Cloth::Skirt, true, false},
            {"slot_Shirt", "shirt-0", Cloth::Shirt, true, false},
            {"slot_Shoes", "shoes-0", Cloth::Shoes, true, false},
        };
        for (const ViewRow& row : rows) {
            platform::Object& o = engine.createObject(row.field, &root);
            auto& view = o.addComponent<platform::SkeletonView>();
            view.skinName = row.skin;
            auto& slot = o.addComponent<dressing::SlotAnim>();
            slot.typeCloth = row.type;
            // The starting record takes the skin's name as its clothId, so an id such as "skirt-0"
            // names both the item and the skin it shows.
            slot.clothData = cloth(row.type, row.skin);
            views[row.field] = &view;
            slots[row.field] = &slot;
            if (row.cloth) rig->slotCloths.push_back(&slot);
            if (row.makeup) rig->slotMakeups.push_back(&slot);
        }
        // Three slots have a second view: hair its top, dress and coat their under layer. The link
        // lets one tap change both, as when a coat-1 pair goes back to coat-0.
        slots["slot_Hair_Under"]->slotHairTop = views["slot_Hair_Top"];
        slots["slot_Dress"]->slotDressUnder = views["slot_DressUnder"];
        slots["slot_Coat"]->slotCoatUnder = views["slot_CoatUnder"];
        rig->slot_Hair_Under = views["slot_Hair_Under"];
        rig->slot_Hair_Top = views["slot_Hair_Top"];
        rig->slot_Eyes = views["slot_Eyes"];
        rig->slot_Mouth = views["slot_Mouth"];
        rig->slot_Mascara = views["slot_Mascara"];
        rig->slot_Earings = views["slot_Earings"];
        rig->slot_Dress = views["slot_Dress"];
        rig->slot_DressUnder = views["slot_DressUnder"];
        rig->slot_Coat = views["slot_Coat"];
        rig->slot_CoatUnder = views["slot_CoatUnder"];
        rig->slot_Skirt = views["slot_Skirt"];
        rig->slot_Shirt = views["slot_Shirt"];
        rig->slot_Shoes = views["slot_Shoes"];

        auto hair = skeletonWithSkins("Skeleton/Test/Hair", {"hair-1", "hair-2"});
        auto dress = skeletonWithSkins("Skeleton/Test/Dress", {"dress-0", "dress-1"});
        auto coat = skeletonWithSkins("Skeleton/Test/Coat", {"coat-0", "coat-1"});
        auto skirt = skeletonWithSkins("Skeleton/Test/Skirt", {"skirt-0", "skirt-1"});
        auto shirt = skeletonWithSkins("Skeleton/Test/Shirt", {"shirt-0", "shirt-1"});
        auto shoes = skeletonWithSkins("Skeleton/Test/Shoes", {"shoes-0"});
        auto moreShoes = skeletonWithSkins("Skeleton/Test/MoreShoes", {"shoes-0", "shoes-7"});
        rig->slots_Hair_Under = rig->slots_Hair_Top = {hair};
        rig->slots_Dress = rig->slots_DressUnder = {dress};
        rig->slots_Coat = rig->slots_CoatUnder = {coat};
        rig->slots_Skirt = {skirt};
        rig->slots_Shirt = {shirt};
        // shoes-7 is only in the second skeleton and shoes-0 is in both, so wearing shoes-7 means
        // finding the asset that has the skin and not just taking the first.
        rig->slots_Shoes = {shoes, moreShoes};
        auto face = skeletonWithSkins(
            "Skeleton/Test/Face",
            {"eyes-1", "eyes-2", "mouth-1", "mouth-2", "mascara-0", "mascara-1", "earings-0", "earings-1"});
        rig->slots_Eyes = rig->slots_Mouth = rig->slots_Earings = {face};
        const std::pair<const char*, platform::AssetRef<platform::SkeletonAsset>> starting[] = {
            {"slot_Hair_Under", hair}, {"slot_Hair_Top", hair},    {"slot_Eyes", face},
            {"slot_Mouth", face},      {"slot_Mascara", face},     {"slot_Earings", face},
            {"slot_Dress", dress},     {"slot_DressUnder", dress}, {"slot_Coat", coat},
            {"slot_CoatUnder", coat},  {"slot_Skirt", skirt},      {"slot_Shirt", shirt},
            {"slot_Shoes", shoes}};
        // Each field must match a row above: operator[] would add a null view for an unknown name,
        // and this line would then write through it.
        for (const auto& [field, asset] : starting) views[field]->asset = asset;

        root.setActive(true);
        run.runFrames(1);  // the slots start and take their baselines
        listen();
    }

    // Each handler captures this, so each token is kept for TearDown to remove.
    void listen() {
        tokens.push_back(core::Module::Event_EndProcess.add([this](int v) { progress.push_back(v); }));
        backToken = core::Module::Event_SlotBackClick.add(
            [this](const core::ClothData& d) { backs.push_back(d.clothId); });
        decreaseToken = core::Module::Event_OnSliderDecrease.add(
            [this](const core::ClothData& d) { decreases.push_back(d.clothId); });
    }

    // The events belong to core::Module and not to the fixture; a handler left behind would write
    // into a destroyed test's vectors at the next event.
    void TearDown() override {
        for (auto t : tokens) core::Module::Event_EndProcess.remove(t);
        core::Module::Event_SlotBackClick.remove(backToken);
        core::Module::Event_OnSliderDecrease.remove(decreaseToken);
    }

    // Drops an item of `data` on the character.
    CountingClothSlot& equip(const core::ClothData& data) {
        // Action_Trigger is called directly, with no drag and no collider involved. Each call
        // makes a new item object, and the returned reference lets a test read its backToBase.
        platform::Object& o = engine.createObject("Item " + data.clothId);
        auto& item = o.addComponent<CountingClothSlot>();
        item.clothData = data;
        rig->Action_Trigger(item);
        return item;
    }

    // at() throws on an unknown field name, where operator[] would quietly add a null view.
    std::string skin(const char* field) { return views.at(field)->skinName; }

    // Call it after the preparing equip() and before the step under test, so that the exact counts
    // cover that step alone.
    void forgetEvents() {
        progress.clear();
        backs.clear();
        decreases.clear();
    }

    core::CheckClothData::Token backToken = 0, decreaseToken = 0;
};

}  // namespace testing_support
