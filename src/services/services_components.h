#pragma once

namespace services {

// The facade and the ad controller, by name.
void registerServicesComponents();

}  // namespace services
