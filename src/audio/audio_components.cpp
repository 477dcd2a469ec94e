/*
 * Ties the audio components to the names and fields that authored content uses for them, and adds
 * a content check for their music. The check opens each template and scene, finds the sound
 * managers inside and tries to load each track they list. Registration only stores the check; the
 * loading happens when the check is run.
 */
#include "audio/audio_components.h"

#include "audio/audio_helper.h"
#include "audio/sound_manager.h"
#include "audio/vibration_controller.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_check.h"
#include "platform/content/scene_manager.h"

namespace audio {

namespace {

// The music is named by resource path and read only when a track starts, so loading the
// template cannot tell a track that does not exist: this check does, for the validator.
template <class T>
void checkTracksOf(platform::Resources& resources, platform::ContentErrors& errors, std::size_t& count) {
    // Runs for templates and for scenes alike, as both can be listed, loaded and asked for a root.
    // One that doesn't load or has no root is skipped, and its tracks are not counted.
    for (const std::string& path : resources.list<T>("")) {
        platform::ContentErrors ignored;  // the templates' own problems are reported by their kind
        auto authored = resources.load<T>(path, &ignored);
        if (!authored || !authored->root()) continue;
        // The word `template` in the next call is required because the root's type depends on T.
        std::vector<SoundManager*> managers;
        authored->root()->template getComponentsInChildren<SoundManager>(managers, true);
        for (const SoundManager* sound : managers) {
            // Each list travels with its field's name, so an error can point at the field to mend.
            // Pointers keep the lists from being copied.
            for (auto [field, tracks] : {std::pair{"listMusicMainMenu", &sound->listMusicMainMenu},
                                         std::pair{"listMusicGamePlay", &sound->listMusicGamePlay},
                                         std::pair{"listMusicSelectLevel", &sound->listMusicSelectLevel}})
                for (const std::string& track : *tracks) {
                    // Counted before the load, so a manager with 3 tracks, one of them missing,
                    // adds 3 to the count and one error. A track named in two lists is counted and
                    // tried twice.
                    ++count;
                    platform::ContentErrors why;
                    if (resources.load<platform::AudioClip>(track, &why)) continue;
                    // The loader's own reason stays in `why` and is not passed on; the error names
                    // the track and where it is listed.
                    errors.push_back({path, sound->object().name(), std::string("SoundManager.") + field,
                                      "no sound '" + track + "'"});
                }
        }
    }
}

}  // namespace

// A member left out here can't be set from content. An authored volSound holds only until
// SoundManager::OnStart, which puts kVolume in its place.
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
    // Both passes add to the same count, so 4 tracks in templates and 2 in scenes come back as 6.
    platform::addContentCheck("music tracks of the sound managers", [](platform::Resources& res, platform::ContentErrors& e) {
        std::size_t count = 0;
        checkTracksOf<platform::Template>(res, e, count);
        checkTracksOf<platform::SceneTemplate>(res, e, count);
        return count;
    });
}

}  // namespace audio
