/*
 * Keeps one process-wide pointer to the service in use and falls back to the logging one while it
 * is null. The pointer does not own its target: whoever sets a service keeps it alive, and the
 * base destructor unsets it.
 */
#include "platform/attribution.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/push_messaging.h"

namespace platform {

namespace {
Attribution* gCurrent = nullptr;
}

Attribution::~Attribution() {
    // A service that has already been replaced must not unset its successor.
    if (gCurrent == this) gCurrent = nullptr;
}

Attribution& Attribution::current() {
    static LoggingAttribution logging;
    return gCurrent ? *gCurrent : logging;
}

void Attribution::setCurrent(Attribution* attribution) {
    gCurrent = attribution;
}

void LoggingAttribution::sendEvent(const AttributionEvent& event) {
    std::string line = "attribution: " + event.name;
    if (!event.values.empty()) {
        line += " (";
        // The separator goes before each pair but the first, as in "level_start (a=1, b=2)".
        for (std::size_t i = 0; i < event.values.size(); ++i)
            line += (i ? ", " : "") + event.values[i].first + "=" + event.values[i].second;
        line += ")";
    }
    logInfo(line);
}

void LoggingAttribution::logAdRevenue(const AdRevenue& r) {
    logInfo("attribution: ad revenue " + r.monetizationNetwork + " " + std::to_string(r.revenue) + " " + r.currency);
}

void LoggingAttribution::setPushToken(const std::string& token) {
    logInfo("attribution: uninstall token " + maskedToken(token));
}

bool RecordingAttribution::sent(std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const AttributionEvent& e) { return e.name == name; });
}

}  // namespace platform
