// The analytics service the game reports to: named events with an ordered list of text or number
// parameters. One service is in use per process; by default one that writes each event to the
// log, so desktop runs and tests see what a phone would send.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "platform/util/service_slot.h"

namespace platform {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

// What the service's start-up check answers: whether it can run on this device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdating, UnavailableOther };
const char* dependencyStatusName(DependencyStatus status);

class LoggingAnalytics;

class Analytics : public ServiceSlot<Analytics, LoggingAnalytics> {
public:
    Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    virtual ~Analytics() = default;

    virtual void logEvent(const AnalyticsEvent& event) = 0;
    void logEvent(std::string_view name) { logEvent(AnalyticsEvent{std::string(name), {}}); }

    // Start-up: `done` hears, on the main thread, whether the service can run here.
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) { done(DependencyStatus::Available); }
    virtual void setCollectionEnabled(bool /*enabled*/) {}
    virtual void setUserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
    virtual void setSessionTimeout(double /*seconds*/) {}
    virtual void resetAnalyticsData() {}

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
    DependencyStatus dependencies = DependencyStatus::Available;  // what the start-up check answers
    std::vector<std::pair<std::string, std::string>> userProperties;
    void logEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    void checkDependencies(std::function<void(DependencyStatus)> done) override { done(dependencies); }
    void setUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(name, value);
    }
    bool sent(std::string_view name) const;
};

std::string describe(const AnalyticsEvent& event);

// The names the analytics service takes: 1 to 40 letters, digits and underscores, starting with a
// letter, and none of the prefixes it keeps for its own events. What is wrong with `name`, or
// empty when the service takes it.
inline constexpr std::size_t kMaxEventNameLength = 40;
inline constexpr std::string_view kReservedEventPrefixes[] = {"firebase_", "google_", "ga_"};
std::string eventNameProblem(std::string_view name);

// The rest of what the service takes: at most 25 parameters, named by up to 40 characters, text
// values up to 100. What is wrong with the whole event, or empty when the service takes it.
inline constexpr std::size_t kMaxEventParams = 25;
inline constexpr std::size_t kMaxParamNameLength = 40;
inline constexpr std::size_t kMaxParamTextLength = 100;
std::string eventProblem(const AnalyticsEvent& event);

// The desktop's service: events the real one would take are appended to a JSON-lines file, one
// object a line ({"name", "params", "time"}); the others are logged and dropped. Each line goes
// out in one write, and a line cut short by a crash is cut off when the file is next opened, so
// the file always reads line by line.
class JsonLinesAnalytics : public Analytics {
public:
    // `now`: the time written with each event; by default seconds since the epoch.
    explicit JsonLinesAnalytics(std::filesystem::path file, std::function<double()> now = {});
    ~JsonLinesAnalytics() override;
    using Analytics::logEvent;
    void logEvent(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::function<double()> now_;
    int fd_ = -1;
};

// One line of the file back as an event; nullopt for a line that is not one.
std::optional<AnalyticsEvent> parseEventLine(std::string_view line, double* time = nullptr);

}  // namespace platform
