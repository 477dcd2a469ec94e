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

class Attribution {
public:
    Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;
    virtual ~Attribution();

    virtual void sendEvent(const AttributionEvent& event) = 0;

    static Attribution& current();
    static void setCurrent(Attribution* attribution);  // nullptr: back to the default
};

// "attribution: level_start (chapter_event=2)" in the log.
class LoggingAttribution : public Attribution {
public:
    void sendEvent(const AttributionEvent& event) override;
};

class RecordingAttribution : public Attribution {
public:
    std::vector<AttributionEvent> events;
    void sendEvent(const AttributionEvent& event) override { events.push_back(event); }
    bool sent(std::string_view name) const;
};

}  // namespace platform
