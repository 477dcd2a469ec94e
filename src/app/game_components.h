// Every component type of the game, registered so content can name them. The game and the
// authoring command both call this before loading content.
#pragma once

namespace app {
void registerGameComponents();
}
