// The analytics service the game reports to: named events with an ordered list of text or number
// parameters. One service is in use per process; by default one that writes each event to the
// log, so desktop runs and tests see what a phone would send.
#pragma once

#include <cstddef>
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

// The names the analytics service takes: 1 to 40 letters, digits and underscores, starting with a
// letter, and none of the prefixes it keeps for its own events. What is wrong with `name`, or
// empty when the service takes it.
inline constexpr std::size_t kMaxEventNameLength = 40;
inline constexpr std::string_view kReservedEventPrefixes[] = {"firebase_", "google_", "ga_"};
std::string eventNameProblem(std::string_view name);

}  // namespace platform
