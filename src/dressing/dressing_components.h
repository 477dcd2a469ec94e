// Registers the dressing layer's components and their authored fields.
#pragma once

namespace dressing {

void registerDressingComponents();

}  // namespace dressing
