#include "app/game_components.h"

#include "app/demo_components.h"
#include "audio/audio_components.h"
#include "core/core_components.h"

namespace app {

void registerGameComponents() {
    static const bool once = [] {
        core::registerCoreComponents();
        audio::registerAudioComponents();
        registerDemoComponents();
        return true;
    }();
    (void)once;
}

}  // namespace app
