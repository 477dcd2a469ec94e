/*
 * Ties the core component types to the names the content registry knows them by, binds three
 * GameManager members to field names, then adds the catalogues' content checks.
 */
#include "core/core_components.h"

#include "core/catalogue.h"
#include "core/game_manager.h"
#include "core/singleton.h"
#include "platform/content/component_registry.h"

namespace core {

void registerCoreComponents() {
    auto& r = platform::ComponentRegistry::instance();
    r.add<DontDestroyThisGameobject>("DontDestroyThisGameobject");
    r.add<GameManager>("GameManager")
        .field("levelsModel", &GameManager::levelsModel)
        .field("configsModel", &GameManager::configsModel)
        .field("list_Levels", &GameManager::list_Levels);
    registerCatalogueKinds();
}

}  // namespace core
