/*
 * Plays the authored clip when its button is clicked.
 */
#include "audio/audio_helper.h"

namespace audio {

void AudioHelper::OnClick() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioClip(clip);
}

}  // namespace audio
