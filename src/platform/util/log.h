// The platform log: levelled lines to the console, plus sinks that tests can read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

// Receives every line at or above its own level.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

// Writes one line to the console and to every registered sink.
void log(LogLevel level, std::string_view line);
inline void logDebug(std::string_view line) {
    log(LogLevel::Debug, line);
}
inline void logInfo(std::string_view line) {
    log(LogLevel::Info, line);
}
inline void logWarning(std::string_view line) {
    log(LogLevel::Warning, line);
}
inline void logError(std::string_view line) {
    log(LogLevel::Error, line);
}

// Lines below this level do not reach the console (sinks still get them). Default: Info.
void setConsoleLogLevel(LogLevel level);

// Sends every console line to standard error (tools whose standard output is their result).
void setConsoleToStderr(bool on);

void addLogSink(LogSink* sink);
void removeLogSink(LogSink* sink);

// Records every line while it lives; tests read what the game said.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view line) override;
    const std::vector<Line>& lines() const { return lines_; }
    // True when some line contains `text` (at `level` or above).
    bool contains(std::string_view text, LogLevel level = LogLevel::Debug) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace platform
