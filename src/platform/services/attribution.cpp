/*
 * Sends attribution events and ad revenue to the log or to a JSON-lines file. JsonLinesAttribution
 * has no file code of its own: it turns both kinds of record into an AnalyticsEvent and hands that
 * to file_, which checks, stamps and appends it. Push tokens go to the log in masked form and
 * never into that file.
 */
#include "platform/services/attribution.h"

#include <algorithm>
#include <utility>

#include "platform/util/log.h"
#include "platform/services/push_messaging.h"

namespace platform {

void LoggingAttribution::sendEvent(const AttributionEvent& event) {
    std::string line = "attribution: " + event.name;
    if (!event.values.empty()) {
        line += " (";
        for (std::size_t i = 0; i < event.values.size(); ++i)
            line += (i ? ", " : "") + event.values[i].first + "=" + event.values[i].second;
        line += ")";
    }
    logInfo(line);
}

void LoggingAttribution::logAdRevenue(const AdRevenue& r) {
    // to_string prints six decimals, so 0.0012 shows as 0.001200 and amounts under half a
    // millionth as zero.
    logInfo("attribution: ad revenue " + r.monetizationNetwork + " " + std::to_string(r.revenue) + " " + r.currency);
}

void LoggingAttribution::setPushToken(const std::string& token) {
    logInfo("attribution: uninstall token " + maskedToken(token));
}

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file), std::move(now)) {}

void JsonLinesAttribution::start(const std::string& devKey, const std::string& appId, bool debugLog) {
    // Only remembers whether a key was given; sendEvent and logAdRevenue don't ask, so they record
    // without a start too.
    started_ = !devKey.empty();
    if (!started_) return logInfo("attribution: no developer key (--ad-keys); events are written down all the same");
    logInfo("attribution: started for " + appId + " with key …" + devKey.substr(devKey.size() - std::min<std::size_t>(4, devKey.size())) +
            (debugLog ? " (debug log on)" : ""));
}

void JsonLinesAttribution::sendEvent(const AttributionEvent& event) {
    AnalyticsEvent line{event.name, {}};
    for (const auto& [key, value] : event.values) line.params.push_back({key, value});
    file_.logEvent(line);
}

void JsonLinesAttribution::logAdRevenue(const AdRevenue& r) {
    AnalyticsEvent line{"ad_revenue",
                        {{"monetization_network", r.monetizationNetwork},
                         {"mediation_network", r.mediationNetwork},
                         {"revenue", r.revenue},
                         {"currency", r.currency}}};
    // The four fixed parameters count towards the limit of 25, so 21 extra values fit and a 22nd
    // gets the whole record refused. An extra value named "currency" would replace the fixed one
    // in the written object.
    for (const auto& [key, value] : r.values) line.params.push_back({key, value});
    file_.logEvent(line);
}

void JsonLinesAttribution::setPushToken(const std::string& token) {
    logInfo("attribution: uninstall token " + maskedToken(token));
}

bool RecordingAttribution::sent(std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const AttributionEvent& e) { return e.name == name; });
}

}  // namespace platform
