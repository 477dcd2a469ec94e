// Lets an authored button play a clip through the sound manager (so the sound switch applies).
#pragma once

#include "audio/sound_manager.h"

namespace audio {

class AudioHelper : public platform::ComponentOf<AudioHelper> {
public:
    Clip clip;

    // Bound to the button's click; silent when there is no sound manager yet.
    void OnClick();

    const char* typeName() const override { return "AudioHelper"; }
};

}  // namespace audio
