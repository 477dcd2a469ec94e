/*
 * Holds three layers of text values: defaults_, fetched_ and active_. A fetch reads the JSON
 * document into fetched_ alone, activate copies that over active_, and value looks in active_
 * before defaults_, so fetched values stay unseen until activate has run. Fetches, activations and
 * their callbacks run from queue_ as advance moves its clock. Call activate from the callback of
 * fetch: queued right behind a fetch that takes 0.3 seconds, it is due first and activates the
 * older values.
 */
#include "platform/services/remote_config.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/util/atomic_file.h"
#include "platform/util/json.h"
#include "platform/util/log.h"

namespace platform {

namespace {
// A served configuration is a few hundred keys; nothing near this.
constexpr std::size_t kMaxDocumentBytes = 1u << 20;
}  // namespace

namespace {

double epochSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

std::optional<double> remoteNumber(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be one finite number: "12abc" stops strtod at the "a" and "1e999"
    // overflows to infinity, so both give nothing.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> remoteBool(std::string_view text) {
    for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (text == yes) return true;
    for (std::string_view no : {"0", "false", "f", "no", "n", "off", ""})
        if (text == no) return false;
    // Matching is exact, case included, so "True" ends here as neither.
    return std::nullopt;
}

// An empty clock falls back to the system's, so takeServerValues can call clock_ unchecked.
LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path document, LocalRemoteSettings settings,
                                     std::function<double()> clock)
    : document_(std::move(document)), settings_(settings), clock_(clock ? std::move(clock) : epochSeconds) {}

std::map<std::string, std::string> LocalRemoteConfig::readDocument(std::string_view text, std::string_view what) {
    std::map<std::string, std::string> values;
    std::string error;
    const std::optional<Json> json = parseJson(text, error);
    if (!json) {
        logWarning("remote config " + std::string(what) + ": " + error + "; no values served");
        return values;
    }
    if (!json->is_object()) {
        logWarning("remote config " + std::string(what) + ": the document is not an object of key: value; no values served");
        return values;
    }
    for (const auto& [key, v] : json->items()) {
        // A number becomes the JSON library's own text for it, not the document's spelling: 1.50
        // is served as "1.5".
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_boolean()) values[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) values[key] = v.dump();
        else
            logWarning("remote config " + std::string(what) + ": key '" + key + "' is " + v.type_name() +
                       "; values are text, numbers or true/false; left out");
    }
    return values;
}

// An absent or unreadable document gives an empty map, which the callers take as a successful
// fetch of no values; once activated, only the defaults are left.
std::map<std::string, std::string> LocalRemoteConfig::serverValues() const {
    if (document_.empty()) return {};
    std::string text;
    if (const int err = readContentFile(document_, text, kMaxDocumentBytes); err != 0) {
        if (err != ENOENT)
            logWarning("remote config " + document_.string() + ": " + storedFileProblem(err) + "; no values served");
        return {};
    }
    return readDocument(text, document_.string());
}

void LocalRemoteConfig::takeServerValues() {
    // Clearing first drops keys the server no longer has. The entries are moved one by one because
    // fetched_ has another comparator, and so another map type, than the result of serverValues.
    fetched_.clear();
    for (auto& [k, v] : serverValues()) fetched_[k] = std::move(v);
    hasFetched_ = true;
    fetchTime_ = clock_();
}

void LocalRemoteConfig::setDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                                    std::function<void()> done) {
    // Defaults count at once, only the callback waits; a second call adds to the earlier defaults
    // and replaces those with the same key.
    for (auto& [key, value] : defaults) defaults_[key] = std::move(value);
    queue_.after(0, [done = std::move(done)] {
        if (done) done();
    });
}

void LocalRemoteConfig::fetch(double /*cacheExpirationSeconds*/, std::function<void(bool)> done) {
    // Its cache is always out of date: every fetch goes to the server, as one with no expiration.
    status_ = FetchStatus::Pending;
    // The settings are read when the answer is due, so a change to fetchFails during the wait
    // still decides it. A failure leaves fetched_ and fetchTime_ as they were.
    queue_.after(settings_.fetchSeconds, [this, done = std::move(done)] {
        if (settings_.fetchFails) {
            status_ = FetchStatus::Failure;
        } else {
            takeServerValues();
            status_ = FetchStatus::Success;
        }
        if (done) done(true);
    });
}

void LocalRemoteConfig::activate(std::function<void(bool)> done) {
    queue_.after(0, [this, done = std::move(done)] {
        // Compared before the copy, which makes both maps equal: a second activate with no fetch
        // between reports false. The comparison ignores defaults_, so a first value equal to its
        // default still counts as a change.
        const bool changed = hasFetched_ && fetched_ != active_;
        if (hasFetched_) active_ = fetched_;
        if (done) done(changed);
    });
}

std::optional<std::string> LocalRemoteConfig::value(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> LocalRemoteConfig::keys() const {
    // The map serves as a sorted set, so a key in both layers is listed once.
    std::map<std::string, bool, std::less<>> all;
    for (const auto& [k, v] : defaults_) all[k] = true;
    for (const auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> out;
    for (const auto& [k, v] : all) out.push_back(k);
    return out;
}

void LocalRemoteConfig::onUpdate(std::function<void(const std::string&)> listener) {
    updateListener_ = std::move(listener);
}

// Leaves status_ alone and only refills fetched_; the listener has to call activate for the new
// values to show.
void LocalRemoteConfig::serverChanged() {
    queue_.after(settings_.fetchSeconds, [this] {
        if (settings_.fetchFails) {
            if (updateListener_) updateListener_("the update could not be fetched");
            return;
        }
        takeServerValues();
        if (updateListener_) updateListener_("");
    });
}

void LocalRemoteConfig::advance(double seconds) {
    queue_.advance(seconds);
}

}  // namespace platform
