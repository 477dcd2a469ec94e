// Registers the core layer's components with the content registry.
#pragma once

namespace core {
void registerCoreComponents();
}
