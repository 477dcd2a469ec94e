#include "audio/audio_components.h"

#include "audio/audio_helper.h"
#include "audio/sound_manager.h"
#include "audio/vibration_controller.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"

namespace audio {

void registerAudioComponents() {
    auto& r = platform::ComponentRegistry::instance();
    // The voice lists, the last clip and the fade are filled at run time, not authored.
    r.add<SoundManager>("SoundManager")
        .field("listMusicGamePlay", &SoundManager::listMusicGamePlay)
        .field("listMusicMainMenu", &SoundManager::listMusicMainMenu)
        .field("listMusicSelectLevel", &SoundManager::listMusicSelectLevel)
        .field("listDialogWin", &SoundManager::listDialogWin)
        .field("listDialogLose", &SoundManager::listDialogLose)
        .field("audioSource", &SoundManager::audioSource)
        .field("backGroundSound", &SoundManager::backGroundSound)
        .field("storySound", &SoundManager::storySound)
        .field("diarySound", &SoundManager::diarySound)
        .field("engOSound", &SoundManager::engOSound)
        .field("mainButton", &SoundManager::mainButton)
        .field("coinJingle", &SoundManager::coinJingle)
        .field("pageTurn", &SoundManager::pageTurn)
        .field("cameraShot", &SoundManager::cameraShot)
        .field("pickUp", &SoundManager::pickUp)
        .field("dropOn", &SoundManager::dropOn)
        .field("takeOff", &SoundManager::takeOff)
        .field("unlock", &SoundManager::unlock)
        .field("makeupCream", &SoundManager::makeupCream)
        .field("makeupSponge", &SoundManager::makeupSponge)
        .field("makeupMascara", &SoundManager::makeupMascara)
        .field("makeupLipstick", &SoundManager::makeupLipstick)
        .field("makeupContour", &SoundManager::makeupContour)
        .field("makeupLens", &SoundManager::makeupLens)
        .field("makeupLashes", &SoundManager::makeupLashes)
        .field("tick", &SoundManager::tick)
        .field("typeKey", &SoundManager::typeKey)
        .field("volSound", &SoundManager::volSound)
        .field("index", &SoundManager::index);
    r.add<AudioHelper>("AudioHelper").field("clip", &AudioHelper::clip);
    r.add<VibrationController>("VibrationController");
}

}  // namespace audio
