// The game's enumerations. Each is stored and compared as a 32-bit signed integer with exactly
// these values (saved records and authored content hold the numbers).
#pragma once

#include <cstdint>

namespace core {

// Face parts, make-up and garments share one numbering, so a single ClothData record can describe
// any of them through its clothType.
enum class CharacterCloth : std::int32_t {
    None = 0,
    Body = 1,
    Hair = 2,
    Eyes = 3,
    Pupil = 4,
    Mouth = 5,
    Coat = 6,
    Earings = 7,
    Necklace = 8,
    Dress = 9,
    Skirt = 10,
    Shirt = 11,
    Shoes = 12,
    Mascara = 13,
    Contouring = 14,
};

enum class ClothTheme : std::int32_t {
    Casual = 0,
    Cleaning = 1,
    SchoolUniform = 2,
    Party = 3,
    Model = 4,
    Cosplay = 5,
    SpecialDay = 6,
    Pijama = 7,
    Stylized = 8,
    Bikini = 9,
};

// None is the default in a fresh record and differs from Unlock, so a test for Unlock does not
// match an untouched record.
enum class UnlockCloth : std::int32_t { None = 0, Unlock = 1, LockCoin = 2, LockReward = 3 };
enum class CharacterGender : std::int32_t { Female = 0, Male = 1 };
enum class LevelState : std::int32_t { Null = 0, Lock = 1, Playing = 2, Pass = 3 };
enum class LevelType : std::int32_t { ChangeCloth = 0, MakeUp = 1 };
enum class TYPE_GAME : std::int32_t { BASE = 0, CLOTH = 1, MAKEUP = 2 };
// These numbers do not line up with CharacterCloth: mascara is 1 here and 13 there, contouring 3
// here and 14 there. Casting one enum to the other gives a wrong kind.
enum class TYPE_MAKEUP : std::int32_t {
    NONE = 0,
    MASCARA = 1,
    LIPSTICK = 2,
    CONTOURING = 3,
    LENS = 4,
    EYELASHES = 5
};
enum class TYPE_CLEAN : std::int32_t { CREAM = 0, CLEAN = 1 };

enum class StoryType : std::int32_t {
    None = 0,
    ShowDialog = 1,
    TapBG = 2,
    TapToObj = 3,
    SubCharMale = 4,
    SubCharFemale = 5,
    NextStoryScene = 6,
    SubStory1 = 7,
    SubStory2 = 8,
};

// Module::LoadSence opens BOOTS by scene index 0 and the other two by name, so 1 and 2 do not act
// as scene indexes.
enum class SCENE_TYPE : std::int32_t { BOOTS = 0, MAINMENU = 1, GAMEPLAY = 2 };
enum class GameState : std::int32_t { Menu = 0, Play = 1 };
enum class InterstitialPosition : std::int32_t { LoadLevel = 0, NextButtonClick = 1, ShowWinPopup = 2 };

}  // namespace core
