// A second girl in the story, dressed like the heroine in this level's dress, skirt, shirt and
// shoes.
#pragma once

#include "core/records.h"
#include "platform/util/handle.h"
#include "platform/scene/skeleton_view.h"

namespace stories {

class SubCharacterStory : public platform::ComponentOf<SubCharacterStory> {
public:
    core::CharacterData characterData;
    platform::Handle<platform::SkeletonView> slot_Dress;
    platform::Handle<platform::SkeletonView> slot_DressUnder;
    platform::Handle<platform::SkeletonView> slot_Skirt;
    platform::Handle<platform::SkeletonView> slot_Shirt;
    platform::Handle<platform::SkeletonView> slot_Shoes;

    void CallStart();
    void SetAlikeMainChar();
    void ChangeCharacterCloth(const core::ClothData& _data);

    const char* typeName() const override { return "SubCharacterStory"; }
    // "wears": the skins her dress, skirt, shirt and shoes show.
    void dumpSeen(nlohmann::ordered_json& entry) const override;

private:
    void dress(platform::SkeletonView* view, const core::ClothData& _data);
};

}  // namespace stories
