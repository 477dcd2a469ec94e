/*
 * Checks events against the service's limits and writes them to the log or to a file with one JSON
 * object a line. eventProblem, which starts with eventNameProblem, gates
 * JsonLinesAnalytics::logEvent; what passes is appended through fd_, or described in the log if
 * the file could not be opened. The constructor repairs the file's end before the first append,
 * since a new line would otherwise join a torn one. parseEventLine does the reverse and turns a
 * written line back into an event.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/util/json.h"
#include "platform/util/log.h"

namespace platform {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "available";
        case DependencyStatus::UnavailableDisabled: return "unavailable (disabled)";
        case DependencyStatus::UnavailableMissing: return "unavailable (missing)";
        case DependencyStatus::UnavailableUpdating: return "unavailable (updating)";
        // Shares the text after the switch with values outside the enum.
        case DependencyStatus::UnavailableOther: break;
    }
    return "unavailable (other)";
}

// An event "win" with the text parameter level = "3" becomes "win (level=3)"; without parameters
// it is the bare name. Numbers are narrowed to float here, while the file keeps the double.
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

// Returns the first problem found, in the order of the tests. The empty name has to go first,
// because front() on an empty view is undefined.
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
    // Only the start counts: "ga_start" is refused, "mega_start" passes.
    for (std::string_view prefix : kReservedEventPrefixes)
        if (name.starts_with(prefix)) return "the prefix '" + std::string(prefix) + "' is the service's own";
    return "";
}

std::string eventProblem(const AnalyticsEvent& event) {
    if (std::string why = eventNameProblem(event.name); !why.empty()) return why;
    if (event.params.size() > kMaxEventParams)
        return std::to_string(event.params.size()) + " parameters, over the " + std::to_string(kMaxEventParams);
    for (const AnalyticsParam& p : event.params) {
        if (p.name.empty()) return "a parameter without a name";
        if (p.name.size() > kMaxParamNameLength)
            return "parameter name '" + p.name + "' over " + std::to_string(kMaxParamNameLength) + " characters";
        const auto* text = std::get_if<std::string>(&p.value);
        // size() counts bytes, so a non-ASCII letter in UTF-8 takes up more than one of the 100.
        if (text && text->size() > kMaxParamTextLength)
            return "parameter '" + p.name + "' has " + std::to_string(text->size()) + " characters, over the " +
                   std::to_string(kMaxParamTextLength) + " a text value may have";
    }
    return "";
}

namespace {
double secondsSinceEpoch() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A crash in the middle of a write leaves a line without its newline: cut it off, so the next
// line starts on a line of its own and every line reads.
void cutTornTail(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) return;
    off_t end = st.st_size;
    char c = 0;
    // The usual case: the last byte is a newline, so the file ends in a whole line and one byte
    // read settles it.
    if (pread(fd, &c, 1, end - 1) == 1 && c == '\n') return;
    // Look back for the last whole line, a block at a time.
    char block[4096];
    while (end > 0) {
        // For a file of 5000 bytes the first block covers 904 to 5000 and the next 0 to 904. A
        // last newline at index 100 of the first block cuts the file to 904 + 100 + 1 = 1005
        // bytes, which keeps the newline itself.
        const off_t start = end > off_t(sizeof block) ? end - off_t(sizeof block) : 0;
        const ssize_t got = pread(fd, block, std::size_t(end - start), start);
        if (got <= 0) break;
        for (ssize_t i = got - 1; i >= 0; --i)
            if (block[i] == '\n') {
                if (ftruncate(fd, start + i + 1) != 0) logWarning("analytics: cannot cut a torn line");
                return;
            }
        end = start;
    }
    if (ftruncate(fd, 0) != 0) logWarning("analytics: cannot cut a torn line");
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file)), now_(now ? std::move(now) : secondsSinceEpoch) {
    // The error code keeps create_directories from throwing. Its value is not looked at, since a
    // missing directory makes the open below fail, and that is reported.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Never through a link planted in its place.
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        logWarning(file_.string() + ": cannot open the event log (" + std::strerror(errno) + "); events go to the log");
        return;
    }
    // Needs the read access of O_RDWR: the tail is read before it is cut.
    cutTornTail(fd_);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonLinesAnalytics::logEvent(const AnalyticsEvent& event) {
    // Comes before the choice between file and log, so an event over the limits is refused in both
    // cases.
    if (std::string why = eventProblem(event); !why.empty()) {
        logWarning("analytics: refused " + event.name + ": " + why);
        return;
    }
    if (fd_ < 0) {
        logInfo("analytics: " + describe(event));
        return;
    }
    // An object holds each key once: if two parameters share a name, the later value replaces the
    // earlier one.
    Json params = Json::object();
    for (const AnalyticsParam& p : event.params) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            params[p.name] = *text;
        else
            params[p.name] = std::get<double>(p.value);
    }
    const Json line = {{"name", event.name}, {"params", std::move(params)}, {"time", now_()}};
    // An indent of -1 puts everything on one line, and a newline inside a text is escaped, so one
    // event stays one line. With replace, bytes that are not valid UTF-8 become the replacement
    // character; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // One write: with O_APPEND the line lands whole after whatever is there.
    const ssize_t wrote = ::write(fd_, text.data(), text.size());
    // Covers both a failed write (-1) and a short one. The event is not tried again.
    if (wrote != ssize_t(text.size())) logWarning(file_.string() + ": an event was not written whole");
}

std::optional<AnalyticsEvent> parseEventLine(std::string_view line, double* time) {
    std::string error;
    std::optional<Json> json = parseJson(line, error);
    // Only the name is required. Returning here leaves *time untouched, so callers should read it
    // only when an event comes back.
    if (!json || !json->is_object() || !json->contains("name") || !(*json)["name"].is_string()) return std::nullopt;
    AnalyticsEvent event{(*json)["name"].get<std::string>(), {}};
    // Missing or odd params give an event without parameters instead of a refusal, and values that
    // are neither text nor number are left out.
    if (auto params = json->find("params"); params != json->end() && params->is_object())
        for (auto& [key, value] : params->items()) {
            if (value.is_string())
                event.params.push_back({key, value.get<std::string>()});
            else if (value.is_number())
                event.params.push_back({key, value.get<double>()});
        }
    // A line without a numeric time reads as 0, which can't be told from a written 0.
    if (time) {
        auto t = json->find("time");
        *time = t != json->end() && t->is_number() ? t->get<double>() : 0.0;
    }
    return event;
}

void LoggingAnalytics::logEvent(const AnalyticsEvent& event) {
    logInfo("analytics: " + describe(event));
}

bool RecordingAnalytics::sent(std::string_view name) const {
    return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

}  // namespace platform
