/*
 * Dresses a second girl in the clothes of the level's current outfit. CallStart copies the
 * outfit's record, and SetAlikeMainChar gives that copy to each slot before putting on the clothes
 * one by one through ChangeCharacterCloth. CallStart therefore has to come first, or the slots
 * receive a record that was never filled.
 */
#include "stories/sub_character_story.h"

#include "dressing/slot_anim.h"
#include "platform/util/json.h"
#include "stories/story_ports.h"

namespace stories {

void SubCharacterStory::CallStart() {
    if (const StoryLevel* level = storyLevel())
        if (const core::CharacterData* outfit = level->storyOutfit()) characterData = *outfit;
}

void SubCharacterStory::dumpSeen(platform::Json& entry) const {
    platform::Json wears = platform::Json::array();
    // slot_DressUnder is left out because it is given the same skin as slot_Dress and would list
    // the dress twice.
    for (const auto* view : {&slot_Dress, &slot_Skirt, &slot_Shirt, &slot_Shoes})
        if (const platform::SkeletonView* v = view->get(); v && !v->skinName.empty()) wears.push_back(v->skinName);
    entry["wears"] = std::move(wears);
}

void SubCharacterStory::SetAlikeMainChar() {
    for (auto* view : {&slot_Dress, &slot_DressUnder, &slot_Skirt, &slot_Shirt, &slot_Shoes})
        if (platform::SkeletonView* v = view->get())
            if (auto* slot = v->object().getComponent<dressing::SlotAnim>()) slot->GetDataMainChar(characterData);
    // The clothes come from the level's outfit as it is now, not from the copy made in CallStart.
    const StoryLevel* level = storyLevel();
    const core::CharacterData* outfit = level ? level->storyOutfit() : nullptr;
    if (!outfit) return;
    for (const core::ClothData& cloth : outfit->clothDatas) ChangeCharacterCloth(cloth);
}

void SubCharacterStory::ChangeCharacterCloth(const core::ClothData& _data) {
    switch (_data.clothType) {
        case core::CharacterCloth::Dress:
            dress(slot_Dress.get(), _data);
            dress(slot_DressUnder.get(), _data);
            break;
        case core::CharacterCloth::Skirt:
            dress(slot_Skirt.get(), _data);
            break;
        case core::CharacterCloth::Shirt:
            dress(slot_Shirt.get(), _data);
            break;
        case core::CharacterCloth::Shoes:
            dress(slot_Shoes.get(), _data);
            break;
        // Cloth of another type has no slot on her and is passed over.
        default:
            break;
    }
}

void SubCharacterStory::dress(platform::SkeletonView* view, const core::ClothData& _data) {
    if (!view) return;
    dressing::setSkinAndRebuild(view, _data.clothId);
    auto* slot = view->object().getComponent<dressing::SlotAnim>();
    // The skin is already on by now; a view without a SlotAnim only goes without the slot's record
    // and effect.
    if (!slot) return;
    slot->SetSlotBack();
    slot->clothData = _data;
    slot->ShowEffectEquipment();
}

}  // namespace stories
