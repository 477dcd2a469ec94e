/*
 * Gathers the component registration of the game's modules into one call, to be made before
 * content that names those components is loaded.
 */
#include "app/game_components.h"

#include "app/demo_components.h"
#include "audio/audio_components.h"
#include "boot/default_heroine.h"
#include "core/core_components.h"
#include "dressing/dressing_components.h"
#include "flow/flow_components.h"
#include "makeup/makeup_components.h"
#include "stories/stories_components.h"
#include "services/services_components.h"
#include "ui/ui_components.h"

namespace app {

void registerGameComponents() {
    // A function-local static runs its initialiser once, even with several threads calling, so
    // later calls register nothing again. A new module's registration belongs inside this lambda.
    static const bool once = [] {
        core::registerCoreComponents();
        audio::registerAudioComponents();
        ui::registerUiComponents();
        dressing::registerDressingComponents();
        services::registerServicesComponents();
        makeup::registerMakeupComponents();
        stories::registerStoriesComponents();
        flow::registerFlowComponents();
        boot::registerBootComponents();
        registerDemoComponents();
        return true;
    }();
    (void)once;
}

}  // namespace app
