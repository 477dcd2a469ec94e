// Registers the interface layer's components, and the operations content may bind actions to.
#pragma once

namespace ui {
void registerUiComponents();
}
