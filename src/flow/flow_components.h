#pragma once

namespace flow {

// The level flow's scene components, by name, with their authored fields.
void registerFlowComponents();

// Tells the dressing slots what they ask of the level, the hand and the display.
void wireDressingHooks();

}  // namespace flow
