// The heroine cards of a first run. The intro's skin choice saves one of them; when the play
// scene is opened directly (`--scene MainGame`) and no heroine was ever chosen, the first card is
// saved, so that the level has a look to start from. Sits after the game manager, before the game
// controller.
#pragma once

#include <vector>

#include "core/records.h"
#include "platform/component.h"

namespace boot {

class FirstHeroine : public platform::ComponentOf<FirstHeroine> {
public:
    std::vector<core::CharacterData> characterDatas;

    void OnStart() override;
    const char* typeName() const override { return "FirstHeroine"; }
};

// Registers the boot scene's components by name.
void registerBootComponents();

}  // namespace boot
