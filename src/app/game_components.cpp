#include "app/game_components.h"

#include "app/demo_components.h"
#include "audio/audio_components.h"
#include "audio/audio_helper.h"
#include "audio/sound_manager.h"
#include "boot/first_heroine.h"
#include "core/core_components.h"
#include "core/game_manager.h"
#include "dressing/dressing_components.h"
#include "flow/flow_components.h"
#include "makeup/makeup_components.h"
#include "services/services_components.h"
#include "ui/action_list.h"
#include "ui/cheat_controller.h"
#include "ui/ui_button.h"
#include "ui/ui_components.h"

namespace app {

void registerGameComponents() {
    static const bool once = [] {
        core::registerCoreComponents();
        audio::registerAudioComponents();
        ui::registerUiComponents();
        dressing::registerDressingComponents();
        services::registerServicesComponents();
        makeup::registerMakeupComponents();
        flow::registerFlowComponents();
        flow::wireDressingHooks();
        boot::registerBootComponents();
        // The layers meet here: buttons click through the sound manager, the developer panel
        // knows how many levels the catalogue has.
        // An authored button may play a clip: its click binds to the helper's OnClick.
        ui::SceneActions::add<audio::AudioHelper>("OnClick", &audio::AudioHelper::OnClick);
        ui::UIButton::playPressSound = [] {
            if (auto* sound = audio::SoundManager::Instance.get()) sound->PlayAudioClip(sound->mainButton);
        };
        ui::CheatController::catalogueSize = [] {
            auto* manager = core::GameManager::Instance.get();
            return manager ? manager->levelCount() : 0;
        };
        registerDemoComponents();
        return true;
    }();
    (void)once;
}

}  // namespace app
