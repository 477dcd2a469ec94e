// The attribution service's wrapper: starts it with the build's developer key. Its events are
// sent as they happen, with no readiness gate (the ad controller and the facade send them).
#pragma once

#include <string>

#include "core/singleton.h"

namespace services {

class AppsFlyerTracking : public platform::ComponentOf<AppsFlyerTracking, core::Singleton<AppsFlyerTracking>> {
public:
    static constexpr const char* kAppId = "app_id";
    // A build setting (22 letters and digits), read at start; never logged.
    static inline std::string devKey;

    void OnStart() override;
    const char* typeName() const override { return "AppsFlyerTracking"; }
};

}  // namespace services
