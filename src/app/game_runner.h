// Runs the game: in a window when there is a display (and --headless is not given), otherwise
// headless at a fixed 60 frames a second, drawing offscreen when frames are to be written.
#pragma once

#include <chrono>

#include "app/options.h"

namespace app {

// Returns the process exit status. `started` is when the process began, for the first-frame time.
int runGame(const Options& options, std::chrono::steady_clock::time_point started);

// The content checks read cooked pictures through SDL_image (the contrast of text on them).
void readPicturesForChecks();

}  // namespace app
