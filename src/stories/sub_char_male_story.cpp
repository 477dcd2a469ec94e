/*
 * Shows the partner with his saved skin: CallStart copies the male record and picks the body
 * sprite by name, and dumpSeen reports the sprite actually on the picture.
 */
#include "stories/sub_char_male_story.h"

#include "core/game_manager.h"
#include "platform/util/json.h"

namespace stories {

void SubCharMaleStory::CallStart() {
    // Without a game manager the record keeps its present values, and the picture is still set
    // from them.
    if (core::GameManager* game = core::GameManager::Instance.get()) characterData = game->SavedCharacterData.maleData;
    if (platform::Image* skin = charSkin.get()) skin->sprite = GetCharacterBodySkin("body" + characterData.skinId);
}

void SubCharMaleStory::dumpSeen(platform::Json& entry) const {
    platform::Json wears = platform::Json::array();
    if (const platform::Image* skin = charSkin.get(); skin && skin->sprite) wears.push_back(skin->sprite->name());
    entry["wears"] = std::move(wears);
}

platform::AssetRef<platform::Sprite> SubCharMaleStory::GetCharacterBodySkin(const std::string& _id) const {
    for (const auto& sprite : bodyTypes)
        if (sprite && sprite->name() == _id) return sprite;
    // With no bodies at all the result is an empty reference.
    return bodyTypes.empty() ? platform::AssetRef<platform::Sprite>{} : bodyTypes.front();
}

}  // namespace stories
