// The attribution service: named events with a map of text values, and ad-revenue records. One
// service is in use per process; by default one that writes each event to the log.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

class Attribution {
public:
    Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;
    virtual ~Attribution();

    virtual void sendEvent(const AttributionEvent& event) = 0;
    virtual void logAdRevenue(const AdRevenue& revenue) = 0;
    // The push token the service uses to tell when the app is uninstalled.
    virtual void setPushToken(const std::string& token) = 0;

    static Attribution& current();
    static void setCurrent(Attribution* attribution);  // nullptr: back to the default
};

// "attribution: level_start (chapter_event=2)" in the log.
class LoggingAttribution : public Attribution {
public:
    void sendEvent(const AttributionEvent& event) override;
    void logAdRevenue(const AdRevenue& revenue) override;
    // Logs only the token's first characters.
    void setPushToken(const std::string& token) override;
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
