/*
 * Sends each log line to the console, filtered by level, and then to the registered sinks,
 * unfiltered. The level, the stream choice and the sink list live in one shared state. A
 * LogCapture joins that list when constructed and leaves it when destroyed.
 */
#include "platform/util/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    bool allToStderr = false;
    std::vector<LogSink*> sinks;
};
// Built on first use, so logging works even from another file's static initializers.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void log(LogLevel level, std::string_view line) {
    LogState& s = state();
    if (level >= s.consoleLevel) {
        std::FILE* out = level >= LogLevel::Warning || s.allToStderr ? stderr : stdout;
        // The precision arguments bound each read, because a string_view need not end in a null.
        std::fprintf(out, "[%.*s] %.*s\n", int(logLevelName(level).size()), logLevelName(level).data(),
                     int(line.size()), line.data());
    }
    // A sink may remove itself while we write; walk a copy of the list.
    auto sinks = s.sinks;
    for (LogSink* sink : sinks) sink->write(level, line);
}

void setConsoleLogLevel(LogLevel level) {
    state().consoleLevel = level;
}

void setConsoleToStderr(bool on) {
    state().allToStderr = on;
}

// The list holds plain pointers and does not own them; a sink added twice receives each line
// twice.
void addLogSink(LogSink* sink) {
    state().sinks.push_back(sink);
}

void removeLogSink(LogSink* sink) {
    // Erases every entry equal to `sink`, and does nothing if there is none.
    std::erase(state().sinks, sink);
}

LogCapture::LogCapture() {
    addLogSink(this);
}
LogCapture::~LogCapture() {
    removeLogSink(this);
}

void LogCapture::write(LogLevel level, std::string_view line) {
    // Copies the text, as the view may not outlive the call.
    lines_.push_back({level, std::string(line)});
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level >= level && l.text.find(text) != std::string::npos;
    });
}

}  // namespace platform
