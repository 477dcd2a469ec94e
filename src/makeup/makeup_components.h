// Registers the hand and make-up layer's components and their authored fields.
#pragma once

namespace makeup {

void registerMakeupComponents();

}  // namespace makeup
