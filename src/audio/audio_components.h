// Registers the audio layer's components with the content registry.
#pragma once

namespace audio {
void registerAudioComponents();
}
