// The game's plain records: levels, their steps and stories, texts, clothes, pages and looks. Each
// lists its fields once; its JSON form has those keys in that order (platform/save/record.h). Asset
// links (page templates, sprites, sound clips) are not part of any JSON form.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/enums.h"
#include "platform/assets/asset.h"
#include "platform/device/audio.h"
#include "platform/save/record.h"
#include "platform/assets/sprite.h"
#include "platform/content/template_asset.h"

namespace core {

using platform::field;

// One cloth or make-up record, copied by value into pages, looks, the unlock list and catalogue
// items, so changing one copy leaves the others as they were. A new member has to be added to
// fields() as well: left out, it would still count in operator== but be missing from the JSON
// form, and a reloaded record could differ from the one saved.
struct ClothData {
    static constexpr const char* recordName = "ClothData";
    // A fresh record has the id "0", not an empty string, so a test for empty does not find an
    // unset one.
    std::string clothId = "0";
    std::string clothName = "0";
    float clothValue = 1;
    int clothCoin = 100;
    CharacterCloth clothType = CharacterCloth::None;
    UnlockCloth unlock = UnlockCloth::None;
    static constexpr auto fields() {
        // The quoted keys are what the saved form holds, separate from the member names: a member
        // can be renamed freely, but a changed key no longer matches data saved under the old one.
        return std::tuple{
            field("clothId", &ClothData::clothId),       field("clothName", &ClothData::clothName),
            field("clothValue", &ClothData::clothValue), field("clothCoin", &ClothData::clothCoin),
            field("clothType", &ClothData::clothType),   field("unlock", &ClothData::unlock)};
    }
    // Compares all six members, price and unlock kind included: two records with clothId "12" but
    // prices of 100 and 150 are different. To find a cloth whatever its price, compare clothId
    // alone.
    bool operator==(const ClothData&) const = default;
};

// A themed group of clothes. LevelInfo::pageDatas does not hold these records, in spite of its
// name, but strings.
struct PageData {
    static constexpr const char* recordName = "PageData";
    std::string pageId;
    std::string pageName;
    std::vector<ClothData> clothDatas;
    ClothTheme pageTheme = ClothTheme::Casual;
    static constexpr auto fields() {
        return std::tuple{field("pageId", &PageData::pageId), field("pageName", &PageData::pageName),
                          field("clothDatas", &PageData::clothDatas),
                          field("pageTheme", &PageData::pageTheme)};
    }
};

// One character's look, as stored in SavedCharacterData. It carries whole ClothData records rather
// than ids, so a saved look keeps the price and unlock kind each cloth had when it was copied in,
// even if the catalogue changes later.
struct CharacterData {
    static constexpr const char* recordName = "CharacterData";
    std::string skinId;
    std::string characterColorSkin;
    std::string characterName;
    std::vector<ClothData> clothDatas;
    // A new record starts as Female, and that includes SavedCharacterData::maleData until it is
    // set or loaded.
    CharacterGender characterGender = CharacterGender::Female;
    static constexpr auto fields() {
        return std::tuple{field("skinId", &CharacterData::skinId),
                          field("characterColorSkin", &CharacterData::characterColorSkin),
                          field("characterName", &CharacterData::characterName),
                          field("clothDatas", &CharacterData::clothDatas),
                          field("characterGender", &CharacterData::characterGender)};
    }
};

// A text with its ids, shared by level reminders, the diary and story steps. The number and the
// idLocalize string are independent; nothing here keeps them in line or unique.
struct TextDescription {
    static constexpr const char* recordName = "TextDescription";
    int id = 0;
    std::string descTxt;
    std::string idLocalize;
    static constexpr auto fields() {
        return std::tuple{field("id", &TextDescription::id), field("descTxt", &TextDescription::descTxt),
                          field("idLocalize", &TextDescription::idLocalize)};
    }
};

// One entry of LevelInfo::levelSteps, where the position in the list gives the order. There is no
// unset kind: a step made without a levelType is a ChangeCloth step, unlike StoryStep, which
// starts at None.
struct LevelStep {
    static constexpr const char* recordName = "LevelStep";
    std::string idStep;
    LevelType levelType = LevelType::ChangeCloth;
    static constexpr auto fields() {
        return std::tuple{field("idStep", &LevelStep::idStep), field("levelType", &LevelStep::levelType)};
    }
};

// Three floats written as {"x", "y", "z"}.
struct Vector3Data {
    // The record name is "Vector3", not the name of the type, so keep the string if the struct is
    // renamed.
    static constexpr const char* recordName = "Vector3";
    float x = 0, y = 0, z = 0;
    static constexpr auto fields() {
        return std::tuple{field("x", &Vector3Data::x), field("y", &Vector3Data::y),
                          field("z", &Vector3Data::z)};
    }
};

// One entry of LevelInfo::storySteps. Its text and scale are nested records, so in JSON each is an
// object of its own under storyDesc and localScale.
struct StoryStep {
    static constexpr const char* recordName = "StoryStep";
    std::string id;
    float timeShow = 3;
    TextDescription storyDesc;
    // Strings, not coordinates, in spite of the name.
    std::vector<std::string> skeletonPos;
    // Starts at 0, 0, 0 from Vector3Data and not at the neutral scale 1, 1, 1, so code that
    // applies it has to tell an unset scale from a chosen one.
    Vector3Data localScale;
    StoryType storyType = StoryType::None;
    static constexpr auto fields() {
        return std::tuple{field("id", &StoryStep::id),
                          field("timeShow", &StoryStep::timeShow),
                          field("storyDesc", &StoryStep::storyDesc),
                          field("skeletonPos", &StoryStep::skeletonPos),
                          field("localScale", &StoryStep::localScale),
                          field("storyType", &StoryStep::storyType)};
    }
};

// One level of the catalogue. GameManager finds it by the level number, not by id or by place in
// the list, and the first match wins, so a second record with the same number is not reached. The
// default number 0 lies below 1, the lowest current level that the start-up check accepts, so an
// unnumbered record is not picked as the current level.
struct LevelInfo {
    static constexpr const char* recordName = "LevelInfo";
    // Kept apart from the number: GenerateLevel() gives level 7 the id "07", so comparing the id
    // with "7" fails.
    std::string id;
    int level = 0;
    std::string pathName;
    LevelState levelState = LevelState::Null;
    std::vector<TextDescription> remindDatas;
    TextDescription diaryData;
    float timeShowDiaryText = 6;
    std::vector<std::string> pageDatas;
    // Resolved from pageDatas when the level is played (the catalogue's own records leave it empty);
    // asset links, so not in the JSON form.
    std::vector<platform::AssetRef<platform::Template>> pageControllers;
    // Steps and story steps are two separate lists; nothing here ties an entry of one to an entry
    // of the other.
    std::vector<LevelStep> levelSteps;
    std::vector<StoryStep> storySteps;
    // Ten of the eleven members are listed. A member missing here still compiles and simply stays
    // out of the JSON form, so check this list whenever one is added.
    static constexpr auto fields() {
        return std::tuple{field("id", &LevelInfo::id),
                          field("level", &LevelInfo::level),
                          field("pathName", &LevelInfo::pathName),
                          field("levelState", &LevelInfo::levelState),
                          field("remindDatas", &LevelInfo::remindDatas),
                          field("diaryData", &LevelInfo::diaryData),
                          field("timeShowDiaryText", &LevelInfo::timeShowDiaryText),
                          field("pageDatas", &LevelInfo::pageDatas),
                          field("levelSteps", &LevelInfo::levelSteps),
                          field("storySteps", &LevelInfo::storySteps)};
    }
};

// Ties an id to a sound clip. Only the id is in fields(), so a record rebuilt from JSON alone has
// no clip until one is linked.
struct LocalizeSoundGame {
    static constexpr const char* recordName = "LocalizeSoundGame";
    std::string idLocalize;
    platform::AssetRef<platform::AudioClip> soundClip;  // authored link, not data
    static constexpr auto fields() { return std::tuple{field("idLocalize", &LocalizeSoundGame::idLocalize)}; }
};

// Has counterparts to the ClothData members under other names and with other defaults: value 0
// instead of 1, price 0 instead of 100, and empty strings instead of "0". Converting between the
// two therefore means setting each member, as one left out would silently take the other default.
struct Item_Clothes {
    static constexpr const char* recordName = "Item_Clothes";
    std::string ID;
    std::string Name;
    float ValueCloth = 0;
    int coinValue = 0;
    platform::AssetRef<platform::Sprite> SprCloth;  // authored link, not data
    CharacterCloth characterCloth = CharacterCloth::None;
    UnlockCloth clothUnlock = UnlockCloth::None;
    // The core:: is needed because the member has the same name as its type, and inside this
    // struct the bare name means the member.
    std::vector<core::ClothData> ClothData;  // named as authored
    static constexpr auto fields() {
        return std::tuple{field("ID", &Item_Clothes::ID),
                          field("Name", &Item_Clothes::Name),
                          field("ValueCloth", &Item_Clothes::ValueCloth),
                          field("coinValue", &Item_Clothes::coinValue),
                          field("characterCloth", &Item_Clothes::characterCloth),
                          field("clothUnlock", &Item_Clothes::clothUnlock),
                          field("ClothData", &Item_Clothes::ClothData)};
    }
};

// Wraps the list so that its JSON form is an object with one key, not a bare array. The key has a
// small c, "Item_clothes", unlike the type Item_Clothes.
struct ClothesModel {
    static constexpr const char* recordName = "ClothesModel";
    std::vector<Item_Clothes> Item_clothes;
    static constexpr auto fields() { return std::tuple{field("Item_clothes", &ClothesModel::Item_clothes)}; }
};

// Remote configuration.

struct RemoteConfigs {
    // Filled by GameManager::LoadDataRemoteConfig from the fetched text. Only the version has a
    // place here; other top-level keys in that text show up in the log by name but are not kept in
    // this record.
    static constexpr const char* recordName = "RemoteConfigs";
    std::string version;
    static constexpr auto fields() { return std::tuple{field("version", &RemoteConfigs::version)}; }
};

// An object around one list, like ClothesModel; the list starts empty.
struct DevicesCollection {
    static constexpr const char* recordName = "DevicesCollection";
    std::vector<std::string> device_ids;
    static constexpr auto fields() { return std::tuple{field("device_ids", &DevicesCollection::device_ids)}; }
};

// The store page of the game, a build setting.
inline constexpr const char* kGameUrl = "https://play.google.com/store/apps/details?id=com.dressup.stories";

// The defaults are complete enough to use before any remote value is read. Member names double as
// JSON keys, so the two are best changed together with whatever supplies the data.
struct DataConfigRemote {
    static constexpr const char* recordName = "DataConfigRemote";
    std::string version = "v001";
    std::string googleIAP;
    // The only fractional setting in this record: 0.5 fits here, while the ads_ values are whole
    // numbers.
    float delay_loading = 1;
    int ads_delay_inter = 30;
    int ads_delay_inter_vs_reward = 10;
    int ads_delay_level_show_inter = 2;
    int ads_delay_level_show_rate = 1;
    std::string gameURL = kGameUrl;
    static constexpr auto fields() {
        return std::tuple{field("version", &DataConfigRemote::version),
                          field("googleIAP", &DataConfigRemote::googleIAP),
                          field("delay_loading", &DataConfigRemote::delay_loading),
                          field("ads_delay_inter", &DataConfigRemote::ads_delay_inter),
                          field("ads_delay_inter_vs_reward", &DataConfigRemote::ads_delay_inter_vs_reward),
                          field("ads_delay_level_show_inter", &DataConfigRemote::ads_delay_level_show_inter),
                          field("ads_delay_level_show_rate", &DataConfigRemote::ads_delay_level_show_rate),
                          field("gameURL", &DataConfigRemote::gameURL)};
    }
};

// Both flags start false, so an untouched record asks for no update. They are independent, and
// nothing here stops them from disagreeing, so a reader has to decide which one counts first.
struct DataConfigRemoteUpdate {
    static constexpr const char* recordName = "DataConfigRemoteUpdate";
    std::string update_text_game;
    bool is_force_update = false;
    bool is_require_update = false;
    // Text, not a number: compared as strings, "1.10" sorts before "1.9", so an ordering check has
    // to split it into its parts.
    std::string game_version;
    static constexpr auto fields() {
        return std::tuple{field("update_text_game", &DataConfigRemoteUpdate::update_text_game),
                          field("is_force_update", &DataConfigRemoteUpdate::is_force_update),
                          field("is_require_update", &DataConfigRemoteUpdate::is_require_update),
                          field("game_version", &DataConfigRemoteUpdate::game_version)};
    }
};

}  // namespace core
