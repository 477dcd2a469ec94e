// The attribution service: named events with a map of text values, and ad-revenue records. One
// service is in use per process; by default one that writes each event to the log.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/util/service_slot.h"

namespace platform {

struct AttributionEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
};

// An ad's earnings as the service records them.
struct AdRevenue {
    std::string monetizationNetwork, mediationNetwork;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> values;
};

class LoggingAttribution;

class Attribution : public ServiceSlot<Attribution, LoggingAttribution> {
public:
    Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;
    virtual ~Attribution() = default;

    // Start-up: the developer key (a build setting, never logged) and the app's id in the stores.
    virtual void start(const std::string& /*devKey*/, const std::string& /*appId*/, bool /*debugLog*/) {}
    virtual void sendEvent(const AttributionEvent& event) = 0;
    virtual void logAdRevenue(const AdRevenue& revenue) = 0;
    // The push token the service uses to tell when the app is uninstalled.
    virtual void setPushToken(const std::string& token) = 0;

};

// "attribution: level_start (chapter_event=2)" in the log.
class LoggingAttribution : public Attribution {
public:
    void sendEvent(const AttributionEvent& event) override;
    void logAdRevenue(const AdRevenue& revenue) override;
    // Logs only the token's first characters.
    void setPushToken(const std::string& token) override;
};

// The desktop's service: events and revenue records as lines of a JSON-lines file in the format
// of the analytics file ({"name", "params", "time"}; a revenue record is the event "ad_revenue"),
// held to the same limits.
class JsonLinesAttribution : public Attribution {
public:
    explicit JsonLinesAttribution(std::filesystem::path file, std::function<double()> now = {});
    void start(const std::string& devKey, const std::string& appId, bool debugLog) override;
    void sendEvent(const AttributionEvent& event) override;
    void logAdRevenue(const AdRevenue& revenue) override;
    void setPushToken(const std::string& token) override;
    bool started() const { return started_; }

private:
    JsonLinesAnalytics file_;
    bool started_ = false;
};

class RecordingAttribution : public Attribution {
public:
    std::vector<AttributionEvent> events;
    std::vector<AdRevenue> revenues;
    std::vector<std::string> pushTokens;
    void sendEvent(const AttributionEvent& event) override { events.push_back(event); }
    void logAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }
    void setPushToken(const std::string& token) override { pushTokens.push_back(token); }
    bool sent(std::string_view name) const;
};

}  // namespace platform
