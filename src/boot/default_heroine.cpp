/*
 * Puts the first card into the game manager's heroine list, unless the list already has an entry.
 */
#include "boot/default_heroine.h"

#include "core/game_manager.h"
#include "platform/util/log.h"

namespace boot {

void DefaultHeroine::OnStart() {
    core::GameManager* manager = core::GameManager::Instance.get();
    if (!manager || !manager->SavedCharacterData.characterData.empty()) return;
    // Must come before the push below, as front() on an empty vector is undefined.
    if (characterDatas.empty()) {
        platform::logError("DefaultHeroine: no heroine cards authored");
        return;
    }
    manager->SavedCharacterData.characterData.push_back(characterDatas.front());
    platform::logInfo("no heroine chosen: this run starts with " + characterDatas.front().characterName);
}

}  // namespace boot
