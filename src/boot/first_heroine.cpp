/*
 * Gives the game manager a look and saves it when it holds none at start, and registers the
 * component with its card list.
 */
#include "boot/first_heroine.h"

#include "core/game_manager.h"
#include "platform/component_registry.h"
#include "platform/log.h"

namespace boot {

void FirstHeroine::OnStart() {
    core::GameManager* manager = core::GameManager::Instance.get();
    if (!manager || !manager->SavedCharacterData.characterData.empty()) return;
    if (characterDatas.empty()) {
        platform::logError("FirstHeroine: no heroine cards authored");
        return;
    }
    manager->SavedCharacterData.characterData.push_back(characterDatas.front());
    // Comes after the push, so the saved data includes the new look.
    manager->SavedCharacterData.SaveData();
    platform::logInfo("no heroine chosen yet: starting with " + characterDatas.front().characterName);
}

void registerBootComponents() {
    // Runs once, however often the function is called.
    static const bool once = [] {
        platform::ComponentRegistry::instance()
            .add<FirstHeroine>("FirstHeroine")
            .field("characterDatas", &FirstHeroine::characterDatas);
        return true;
    }();
    (void)once;
}

}  // namespace boot
