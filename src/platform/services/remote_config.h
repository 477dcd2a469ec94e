// The remote configuration service: text values by key, fetched from the server, then made active.
// Everything it answers comes back through continuations on the main thread (from advance). One
// service is in use per process; without one the game keeps its built-in values.
// LocalRemoteConfig stands in for the real one on the desktop and in tests: its "server" is a
// JSON document, read as untrusted input.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/service_queue.h"
#include "platform/util/service_slot.h"

namespace platform {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };

class RemoteConfig : public ServiceSlot<RemoteConfig> {
public:
    virtual ~RemoteConfig() = default;

    // The in-app values that stand until a fetched value is made active.
    virtual void setDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                             std::function<void()> done) = 0;
    // From the server when the cached values are older than `cacheExpirationSeconds`; `done` hears
    // whether the fetch completed (a failed fetch completes too: see lastFetchStatus).
    virtual void fetch(double cacheExpirationSeconds, std::function<void(bool completed)> done) = 0;
    // Makes the last fetched values the active ones; `done` hears whether anything changed.
    virtual void activate(std::function<void(bool changed)> done) = 0;
    // The active value of `key` as text; nothing when neither a fetched value nor a default has it.
    virtual std::optional<std::string> value(std::string_view key) const = 0;
    virtual std::vector<std::string> keys() const = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Seconds since the epoch of the last successful fetch; 0 before one.
    virtual double lastFetchTime() const = 0;
    // The server changed a value: `listener` hears of it (an empty error), or of a failed update.
    virtual void onUpdate(std::function<void(const std::string& error)> listener) = 0;
    // Called every frame with the frame time, for services that run on the game's clock.
    virtual void advance(double /*seconds*/) {}
};

// How the service reads text as a number or a yes/no; nothing when the text is not one.
std::optional<double> remoteNumber(std::string_view text);
std::optional<bool> remoteBool(std::string_view text);

struct LocalRemoteSettings {
    double fetchSeconds = 0.3;  // from fetch to its answer
    bool fetchFails = false;    // every fetch completes with Failure
};

// Its server is a JSON object of key: value. Values are text, or numbers and true/false kept as
// their text; anything else (null, arrays, objects), and a document that is not an object, is
// logged, naming the document and the key, and left out.
class LocalRemoteConfig : public RemoteConfig {
public:
    // `document`: the server's file; a missing file is a server with no values.
    explicit LocalRemoteConfig(std::filesystem::path document = {}, LocalRemoteSettings settings = {},
                               std::function<double()> clock = {});

    void setDefaults(std::vector<std::pair<std::string, std::string>> defaults, std::function<void()> done) override;
    void fetch(double cacheExpirationSeconds, std::function<void(bool completed)> done) override;
    void activate(std::function<void(bool changed)> done) override;
    std::optional<std::string> value(std::string_view key) const override;
    std::vector<std::string> keys() const override;
    FetchStatus lastFetchStatus() const override { return status_; }
    double lastFetchTime() const override { return fetchTime_; }
    void onUpdate(std::function<void(const std::string& error)> listener) override;
    void advance(double seconds) override;

    // The server's document changed (the desktop's way to push an update): it is read again and
    // the update listener hears of it on the next advance.
    void serverChanged();
    // Reads a document's text the way the server would serve it; problems go to the log.
    static std::map<std::string, std::string> readDocument(std::string_view text, std::string_view what);

    LocalRemoteSettings& settings() { return settings_; }

private:
    std::map<std::string, std::string> serverValues() const;
    // The server's values become the fetched ones, as of now.
    void takeServerValues();

    std::filesystem::path document_;
    LocalRemoteSettings settings_;
    std::function<double()> clock_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::NoFetchYet;
    double fetchTime_ = 0;
    std::function<void(const std::string&)> updateListener_;
    ServiceQueue queue_;
};

}  // namespace platform
