// Registers the audio layer's components with the content registry, and the validator's check of
// the music tracks they name.
#pragma once

namespace audio {
void registerAudioComponents();
}
