#include "services/apps_flyer_tracking.h"

#include "platform/services/attribution.h"

namespace services {

void AppsFlyerTracking::OnStart() {
    platform::Attribution::current().start(devKey, kAppId, true);
}

}  // namespace services
