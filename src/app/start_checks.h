// What the game refuses before it starts, and so before it touches the save: content that would
// leave the player stuck (flow/content_traps.h), and a --level the catalogue does not have.
#pragma once

#include <string>
#include <vector>

#include "app/play_session.h"

namespace app {

// One line a reason, as the validator words it; empty when the game may start. `level` is the
// command line's --level (0 when not given).
std::vector<std::string> refusalsAtStart(PlaySession& session, int level);

}  // namespace app
