#include "core/core_components.h"

#include "core/singleton.h"
#include "platform/component_registry.h"

namespace core {

void registerCoreComponents() {
    platform::ComponentRegistry::instance().add<DontDestroyThisGameobject>("DontDestroyThisGameobject");
}

}  // namespace core
