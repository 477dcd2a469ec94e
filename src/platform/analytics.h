// The analytics service the game reports to: named events with an ordered list of text or number
// parameters. One service is in use per process; by default one that writes each event to the
// log, so desktop runs and tests see what a phone would send.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

class Analytics {
public:
    Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    // A service that goes while in use hands over to the default one.
    virtual ~Analytics();

    virtual void logEvent(const AnalyticsEvent& event) = 0;
    void logEvent(std::string_view name) { logEvent(AnalyticsEvent{std::string(name), {}}); }

    static Analytics& current();
    static void setCurrent(Analytics* analytics);  // nullptr: back to the default
};

// "analytics: complete_cloth_1 (unlock_coin=dress-1)" in the log.
class LoggingAnalytics : public Analytics {
public:
    void logEvent(const AnalyticsEvent& event) override;
};

// Keeps every event, for tests and state dumps.
class RecordingAnalytics : public Analytics {
public:
    std::vector<AnalyticsEvent> events;
    void logEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    bool sent(std::string_view name) const;
};

std::string describe(const AnalyticsEvent& event);

}  // namespace platform
