// The game's hub: the saved counters and switches (read and written straight through the settings
// store, nothing cached), the broadcast events, and scene switching.
#pragma once

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/event_hub.h"
#include "core/records.h"

namespace platform {
class SceneManager;
class SettingsStore;
}  // namespace platform

namespace dressing {
class ClothSlot;
}
// The events below carry these by reference; the hub never looks inside them.
namespace makeup {
class BaseLip;
class SlotLen;
}  // namespace makeup

namespace core {

using CheckClothSlot = EventHub<dressing::ClothSlot&>;
using CheckClothData = EventHub<const ClothData&>;
using CheckBaseLip = EventHub<makeup::BaseLip&>;
using CheckLenDrag = EventHub<makeup::SlotLen&>;
using CheckProcess = EventHub<int>;
using DeCallBack = std::function<void()>;

class Module {
public:
    // Where the hub keeps its values and loads scenes; the game binds them at start, tests too.
    static void Bind(platform::SettingsStore* store, platform::SceneManager* scenes);
    static platform::SettingsStore* store() { return store_; }
    static platform::SceneManager* scenes() { return scenes_; }

    // Saved state. Booleans are the ints 1 and 0; only a stored 1 reads as true.
    static int currentLevel();
    static void currentLevel(int value);
    // The highest level won so far (0: none). A save from before it was kept reads as the level
    // before the current one.
    static int levelsWon();
    static void levelsWon(int value);
    static int cr_Coin();
    static void cr_Coin(int value);  // then raises Event_Currency
    // The most coins a player holds: a reward past it stops there instead of wrapping round.
    static constexpr int kMaxCoins = std::numeric_limits<int>::max();
    // `coins` plus `reward`, held to 0..kMaxCoins.
    static int AddCoins(int coins, int reward);
    static bool soundFx();
    static void soundFx(bool value);
    static bool musicFx();
    static void musicFx(bool value);
    static bool isFirstOpen();
    static void isFirstOpen(bool value);
    // The language the player chose, as the folder of its text tables ("en", "fr"); "en" until chosen.
    static std::string language();
    static void language(const std::string& code);
    // Written, never read back. It flips many times a frame during a drag, so it is written at most
    // once a frame: at the end of the frame, or with any earlier durable change.
    static void isAction(bool value);

    // Runs `changes` so that every store write in it lands as one durable write: a purchase's unlock
    // and coins are both saved or neither is.
    static void Together(const std::function<void()>& changes);
    // Writes whatever is still only in memory; on pause, quit and scene change.
    static void Flush();
    // Everything written has reached the device's storage (no store: nothing to wait for).
    static bool Stored();

    // At start: a stored level outside 1..levelCount (when there is a catalogue) or negative coins
    // would soft-lock the game or show "-500"; they go back to the defaults (level 1, no coins), the
    // original is kept under "<key>.unreadable" and the log says so.
    static void CheckStoredValues(int levelCount);

    static bool GetBool(std::string_view key, bool fallback);
    static bool SetBool(std::string_view key, bool value);  // false when the store could not save

    // Events
    static inline EventHub<> Event_Currency;
    static inline CheckClothSlot Event_ChangeClothSlot;
    static inline CheckClothData Event_OnSliderDecrease;
    static inline CheckClothData Event_SlotBackClick;
    static inline CheckBaseLip Event_BaselipClick;
    static inline CheckLenDrag Event_SlotLen_Check;
    static inline CheckProcess Event_EndProcess;

    static void Action_Event_Currency() { Event_Currency.raise(); }
    static void Action_Event_ChangeClothSlot(dressing::ClothSlot& slot) { Event_ChangeClothSlot.raise(slot); }
    static void Action_Event_OnSliderDecrease(const ClothData& data) { Event_OnSliderDecrease.raise(data); }
    static void Action_Event_SlotBackClick(const ClothData& data) { Event_SlotBackClick.raise(data); }
    static void Action_Event_BaselipClick(makeup::BaseLip& data) { Event_BaselipClick.raise(data); }
    static void Action_Event_SlotLen_Check(makeup::SlotLen& data) { Event_SlotLen_Check.raise(data); }
    static void Action_Event_EndProcess(int value) { Event_EndProcess.raise(value); }

    // BOOTS: the build's first scene; MAINMENU: "GameMenu"; GAMEPLAY: "GamePlay".
    static void LoadSence(SCENE_TYPE type);

    // Values no behaviour depends on.
    static inline std::string SceneName = "GameMenu";
    static inline std::string Language = "English";
    static inline std::vector<std::string> Languages = {"English"};
    static inline std::string TimeLastSeenInter;
    static std::mt19937& mRandom();

private:
    static inline platform::SettingsStore* store_ = nullptr;
    static inline platform::SceneManager* scenes_ = nullptr;
};

// The looks of the heroine (entry 0 starts every level) and of her partner.
struct SavedCharacterData {
    static constexpr const char* recordName = "SavedCharacterData";
    static constexpr const char* kKey = "SavedCharacterData";
    std::vector<CharacterData> characterData;
    CharacterData maleData;
    static constexpr auto fields() {
        return std::tuple{platform::field("characterData", &SavedCharacterData::characterData),
                          platform::field("maleData", &SavedCharacterData::maleData)};
    }
    void SaveData() const;
    void LoadData();  // an empty or absent value leaves the record as it is
};

// The clothes the player has unlocked, in the order of unlocking.
struct ClothUnlockData {
    static constexpr const char* recordName = "ClothUnlockData";
    static constexpr const char* kKey = "ClothUnlockData";
    std::vector<ClothData> clothDatas;
    std::vector<ClothData> clothUnlockedDatas;  // always empty; kept in the saved form
    static constexpr auto fields() {
        return std::tuple{platform::field("clothDatas", &ClothUnlockData::clothDatas),
                          platform::field("clothUnlockedDatas", &ClothUnlockData::clothUnlockedDatas)};
    }
    void SaveData() const;
    void LoadData();
};

}  // namespace core
