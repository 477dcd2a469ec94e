/*
 * Passes the saved counters, switches and records to and from the bound settings store, repairs
 * bad stored values at start and switches scenes. Bind() has to come before any call whose value
 * should last, since a write without a store is dropped. isAction() differs from the other
 * setters: its value waits in memory until the end of the frame, a scene change or another flush.
 * The start-up repair goes through Together(), so its corrections are stored as one change.
 */
#include "core/module.h"

#include <algorithm>
#include <limits>

#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/save/record.h"
#include "platform/content/scene_manager.h"
#include "platform/save/settings_store.h"

namespace core {

using platform::SettingsStore;

namespace {
// Before the game binds a store, reads give the defaults and writes are dropped with a warning.
SettingsStore* storeOrWarn(std::string_view key) {
    SettingsStore* s = Module::store();
    if (!s) platform::logWarning("Module: no settings store bound; '" + std::string(key) + "' not kept");
    return s;
}
int readInt(std::string_view key, int fallback) {
    SettingsStore* s = Module::store();
    return s ? s->getInt(key, fallback) : fallback;
}
void writeInt(std::string_view key, int value) {
    if (SettingsStore* s = storeOrWarn(key)) s->setInt(key, value);
}
}  // namespace

void Module::Bind(SettingsStore* store, platform::SceneManager* scenes) {
    store_ = store;
    scenes_ = scenes;
}

int Module::currentLevel() {
    return readInt("currentLevel", 1);
}
void Module::currentLevel(int value) {
    writeInt("currentLevel", value);
}
int Module::levelsWon() {
    // With level 5 current and no levelsWon stored this gives 4; with neither stored it gives 1 -
    // 1 = 0.
    return readInt("levelsWon", currentLevel() - 1);
}
void Module::levelsWon(int value) {
    writeInt("levelsWon", value);
}
int Module::cr_Coin() {
    return readInt("cr_Coin", 0);
}
int Module::AddCoins(int coins, int reward) {
    // Added in 64 bits because an int sum could overflow before the clamp sees it: 2147483647 +
    // 100 becomes 2147483747 and is held to 2147483647, while 50 + -80 is held to 0.
    const long long sum = (long long)coins + reward;
    return int(std::clamp<long long>(sum, 0, kMaxCoins));
}
void Module::cr_Coin(int value) {
    writeInt("cr_Coin", value);
    // Raised after the write, so a handler that calls cr_Coin() reads the new amount. It is raised
    // even when the value did not change.
    Action_Event_Currency();
}
bool Module::soundFx() {
    return GetBool("volume_Sound", true);
}
void Module::soundFx(bool value) {
    SetBool("volume_Sound", value);
}
bool Module::musicFx() {
    return GetBool("volume_Music", true);
}
void Module::musicFx(bool value) {
    SetBool("volume_Music", value);
}
std::string Module::language() {
    SettingsStore* s = storeOrWarn("language");
    return s ? s->getString("language", "en") : "en";
}
void Module::language(const std::string& code) {
    if (SettingsStore* s = storeOrWarn("language")) s->setString("language", code);
}
bool Module::isFirstOpen() {
    return GetBool("isFirstOpen", true);
}
void Module::isFirstOpen(bool value) {
    SetBool("isFirstOpen", value);
}
void Module::isAction(bool value) {
    SettingsStore* s = storeOrWarn("isAction");
    if (!s) return;
    s->setIntLater("isAction", value ? 1 : 0);
    // Outside a frame there is no end of frame to wait for, so the value is written at once.
    if (!platform::Engine::exists() || !platform::Engine::current().inFrame()) return void(s->flush());
    // One flush queued per engine and frame.
    static const platform::Engine* queuedOn = nullptr;
    static std::uint64_t queuedFrame = 0;
    platform::Engine& engine = platform::Engine::current();
    // Both engine and frame must match, because another engine can reach the same frame number.
    // Ten flips in frame 120 update the value ten times but queue one flush, which writes the last
    // of them.
    if (queuedOn == &engine && queuedFrame == engine.time().frameCount) return;
    queuedOn = &engine;
    queuedFrame = engine.time().frameCount;
    engine.onEndOfFrame([] { Flush(); });
}

void Module::CheckStoredValues(int levelCount) {
    SettingsStore* s = store_;
    if (!s) return;
    struct Range {
        const char* key;
        int low, high, fallback;
    };
    // An empty catalogue gives no upper limit, so a missing asset does not throw away the player's
    // progress.
    const Range ranges[] = {
        {"currentLevel", 1, levelCount > 0 ? levelCount : std::numeric_limits<int>::max(), 1},
        {"cr_Coin", 0, std::numeric_limits<int>::max(), 0},
        {"levelsWon", 0, levelCount > 0 ? levelCount : std::numeric_limits<int>::max(), 0},
    };
    Together([&] {
        for (const Range& r : ranges) {
            const platform::SettingType type = s->typeOf(r.key);
            // An absent key stays absent: storing 0 for levelsWon here would override the value
            // its getter derives from the current level.
            if (type == platform::SettingType::None) continue;
            const std::string aside = std::string(r.key) + ".unreadable";
            // Taken before the repair overwrites the key, so the log can show what was there.
            const std::string found = s->toJson()[r.key].dump();
            const std::optional<int> whole = s->wholeInt(r.key);
            // Example: currentLevel holding "four" becomes 1, and "four" moves to
            // currentLevel.unreadable.
            if (!whole) {
                // Neither an int nor exactly one written another way (4.5, "four"): the original
                // is kept as it was found.
                if (!s->hasKey(aside)) {
                    // A float is set aside as a float and the rest as text, so 4.5 stays the
                    // number 4.5.
                    if (type == platform::SettingType::Float) s->setFloat(aside, s->getFloat(r.key));
                    else s->setString(aside, s->getString(r.key));
                }
                s->setInt(r.key, r.fallback);
                platform::logWarning(s->file().string() + ": '" + r.key + "' held " + found + ", not a whole number; reads as " +
                                     std::to_string(r.fallback) + ", the original kept under '" + aside + "'");
                continue;
            }
            const int stored = *whole;
            // A whole number written as 150.0 or "150" is that number: kept as the int it is.
            if (type != platform::SettingType::Int && stored >= r.low && stored <= r.high) s->setInt(r.key, stored);
            // With 99 levels, a stored level of 99 stays, while 120 is set aside and the key goes
            // back to 1.
            if (stored >= r.low && stored <= r.high) continue;
            if (!s->hasKey(aside)) s->setInt(aside, stored);  // an earlier original is the older loss
            s->setInt(r.key, r.fallback);
            platform::logWarning(s->file().string() + ": '" + r.key + "' held " + std::to_string(stored) +
                                 ", outside " + std::to_string(r.low) + ".." + std::to_string(r.high) +
                                 "; reads as " + std::to_string(r.fallback) + ", the original kept under '" +
                                 aside + "'");
        }
    });
}

void Module::Together(const std::function<void()>& changes) {
    // The changes still run without a store; only their writes are dropped.
    if (!store_) return changes();
    // The batch must stay alive until changes() has returned, as it covers the writes made during
    // its lifetime.
    SettingsStore::Batch together(*store_);
    changes();
}

void Module::Flush() {
    if (store_) store_->flush();
}

bool Module::Stored() {
    return !store_ || store_->stored();
}

bool Module::GetBool(std::string_view key, bool fallback) {
    // The fallback counts only when the key is absent or no store is bound: a stored 2 reads as
    // false even where the fallback is true.
    return readInt(key, fallback ? 1 : 0) == 1;
}

bool Module::SetBool(std::string_view key, bool value) {
    SettingsStore* s = storeOrWarn(key);
    if (!s) return false;
    s->setInt(key, value ? 1 : 0);
    return !s->unsaved();
}

void Module::LoadSence(SCENE_TYPE type) {
    // Done before the scene manager is checked, so a waiting isAction value is written even when
    // no scene can be loaded.
    Flush();
    if (!scenes_) return platform::logWarning("Module: no scene manager bound");
    switch (type) {
        case SCENE_TYPE::BOOTS:
            scenes_->loadScene(0);
            break;
        case SCENE_TYPE::MAINMENU:
            scenes_->loadScene("GameMenu");
            break;
        case SCENE_TYPE::GAMEPLAY:
            scenes_->loadScene("GamePlay");
            break;
        default:
            break;
    }
}

std::mt19937& Module::mRandom() {
    // Seeded once, on the first call; callers share the generator, so each draw moves the sequence
    // on for the others.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

namespace {
// Works for a record type that has a kKey and a field list. The key is the record's only address
// in the store, so two types with the same kKey would overwrite each other.
template <class R>
void save(const R& record) {
    if (SettingsStore* s = storeOrWarn(R::kKey)) platform::saveRecord(*s, R::kKey, record);
}
template <class R>
void load(R& record) {
    SettingsStore* s = Module::store();
    if (!s || s->getString(R::kKey).empty()) return;
    platform::loadRecord(*s, R::kKey, record);
}
}  // namespace

void SavedCharacterData::SaveData() const {
    save(*this);
}
void SavedCharacterData::LoadData() {
    load(*this);
}
void ClothUnlockData::SaveData() const {
    save(*this);
}
void ClothUnlockData::LoadData() {
    load(*this);
}

}  // namespace core
