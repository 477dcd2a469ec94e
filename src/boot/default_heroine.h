// The heroine of a play scene opened directly (`--scene MainGame`: tests, benchmarks, authors),
// where no intro chose one: when the game manager holds no heroine look, the first card is taken
// for this run. It is not saved; on a start through the boot scene the intro has chosen already.
// Sits after the long-lived objects and before the game controller.
#pragma once

#include <vector>

#include "core/records.h"
#include "platform/scene/component.h"

namespace boot {

class DefaultHeroine : public platform::ComponentOf<DefaultHeroine> {
public:
    std::vector<core::CharacterData> characterDatas;

    void OnStart() override;
    const char* typeName() const override { return "DefaultHeroine"; }
};

// Registers the boot scene's components and the partner pick by name.
void registerBootComponents();

}  // namespace boot
