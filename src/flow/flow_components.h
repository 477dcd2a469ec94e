#pragma once

namespace flow {

// The level flow's scene components, by name, with their authored fields.
void registerFlowComponents();

}  // namespace flow
