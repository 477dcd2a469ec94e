/*
 * Chooses where analytics events go and turns them into text or checks their names.
 * Analytics::current() gives the sink set last, or a logging one when none is set.
 */
#include "platform/analytics.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/log.h"

namespace platform {

namespace {
// Not owned: whoever sets the sink keeps it alive, and its destructor clears this pointer if it is
// still the current one.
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

// Null brings back the logging default.
void Analytics::setCurrent(Analytics* analytics) {
    gCurrent = analytics;
}

// An event "open" with the texts a = x and b = y becomes "open (a=x, b=y)"; without parameters
// only the name is given.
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

// The first rule broken decides the message. Emptiness is tested first because front() needs at
// least one character.
std::string eventNameProblem(std::string_view name) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty()) return "an empty event name";
    if (name.size() > kMaxEventNameLength)
        return std::to_string(name.size()) + " characters, over the " + std::to_string(kMaxEventNameLength) +
               " an event name may have";
    if (!letter(name.front())) return "an event name starts with a letter";
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '_')
            return "'" + std::string(1, c) + "' in an event name: only letters, digits and underscores";
    for (std::string_view prefix : kReservedEventPrefixes)
        if (name.starts_with(prefix)) return "the prefix '" + std::string(prefix) + "' is the service's own";
    return "";
}

void LoggingAnalytics::logEvent(const AnalyticsEvent& event) {
    logInfo("analytics: " + describe(event));
}

// The whole name must match, case included.
bool RecordingAnalytics::sent(std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

}  // namespace platform
