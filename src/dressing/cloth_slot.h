// The cloth item the hand carries onto the character, as far as the rig needs it: its record and
// its way back into its book cell. The book's own item (drag, drop, unlock) derives from it.
#pragma once

#include "core/records.h"
#include "platform/component.h"

namespace dressing {

class ClothSlot : public platform::ComponentOf<ClothSlot> {
public:
    core::ClothData clothData;
    // Puts the item back into its book cell; nothing to do until the book's item overrides it.
    virtual void BackToBase() {}
    const char* typeName() const override { return "ClothSlot"; }
};

}  // namespace dressing
