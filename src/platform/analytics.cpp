#include "platform/analytics.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/log.h"

namespace platform {

namespace {
Analytics* gCurrent = nullptr;

Analytics& defaultAnalytics() {
    static LoggingAnalytics logging;
    return logging;
}
}  // namespace

Analytics::~Analytics() {
    if (gCurrent == this) gCurrent = nullptr;
}

Analytics& Analytics::current() {
    return gCurrent ? *gCurrent : defaultAnalytics();
}

void Analytics::setCurrent(Analytics* analytics) {
    gCurrent = analytics;
}

std::string describe(const AnalyticsEvent& event) {
    std::string out = event.name;
    if (event.params.empty()) return out;
    out += " (";
    for (std::size_t i = 0; i < event.params.size(); ++i) {
        const AnalyticsParam& p = event.params[i];
        if (i) out += ", ";
        out += p.name + "=";
        if (const auto* text = std::get_if<std::string>(&p.value))
            out += *text;
        else
            out += writeJson(floatJson(float(std::get<double>(p.value))));
    }
    return out + ")";
}

void LoggingAnalytics::logEvent(const AnalyticsEvent& event) {
    logInfo("analytics: " + describe(event));
}

bool RecordingAnalytics::sent(std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

}  // namespace platform
