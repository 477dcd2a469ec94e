// The partner in the story: his body picture follows the skin chosen for him.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "platform/content/asset_kinds.h"
#include "platform/util/handle.h"
#include "platform/scene/widgets.h"

namespace stories {

class SubCharMaleStory : public platform::ComponentOf<SubCharMaleStory> {
public:
    core::CharacterData characterData;
    platform::Handle<platform::Image> charSkin;
    std::vector<platform::AssetRef<platform::Sprite>> bodyTypes;

    void CallStart();
    // The body named `_id` ("body2"), else the first one.
    platform::AssetRef<platform::Sprite> GetCharacterBodySkin(const std::string& _id) const;

    const char* typeName() const override { return "SubCharMaleStory"; }
    // "wears": the look he was given (his body picture).
    void dumpSeen(nlohmann::ordered_json& entry) const override;
};

}  // namespace stories
