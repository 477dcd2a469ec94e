// Pieces of the cards the desktop lays over the game for the stand-in services (an ad playing,
// the store's dialog): built from the scene graph, so every back end draws them.
#pragma once

#include "platform/engine.h"
#include "platform/widgets.h"

namespace app {

// A new overlay canvas above every other interface, kept across scenes, inactive.
platform::Object& overlayRoot(platform::Engine& engine, const char* name);
// A child filling its parent.
platform::Object& stretched(platform::Engine& engine, const char* name, platform::Object& parent);
// An empty text line of `size` at `at`; its text is the caller's to set.
platform::Text& label(platform::Engine& engine, const char* name, platform::Object& parent, platform::Vec2 at,
                      float size);

}  // namespace app
