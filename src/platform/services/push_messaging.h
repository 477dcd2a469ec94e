// The push messaging service: it hands the app a registration token (again whenever the token
// changes) and the messages sent to it, on the main thread, from advance. One service is in use
// per process; without one no token or message ever arrives.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/services/service_queue.h"
#include "platform/util/service_slot.h"

namespace platform {

struct PushMessage {
    std::string from, messageId;
    std::map<std::string, std::string> data;
};

class PushMessaging : public ServiceSlot<PushMessaging> {
public:
    virtual ~PushMessaging() = default;

    // A token already known is delivered to a listener that comes later.
    virtual void onToken(std::function<void(const std::string& token)> listener) = 0;
    virtual void onMessage(std::function<void(const PushMessage&)> listener) = 0;
    virtual void advance(double /*seconds*/) {}
};

// The token stands for this install: made once from random bits and kept in `tokenFile`, so a
// restart hands over the same one. Messages come from deliver() (the command line's way to send
// one).
class LocalPushMessaging : public PushMessaging {
public:
    explicit LocalPushMessaging(std::filesystem::path tokenFile = {}, double tokenSeconds = 0.2);

    void onToken(std::function<void(const std::string&)> listener) override;
    void onMessage(std::function<void(const PushMessage&)> listener) override;
    void advance(double seconds) override { queue_.advance(seconds); }

    // Arrives `afterSeconds` from now (kept until a listener is there).
    void deliver(PushMessage message, double afterSeconds = 0);
    // The service gave this install a new token; the listener hears it.
    void refreshToken();
    const std::string& token() const { return token_; }

private:
    void sendToken();

    std::filesystem::path tokenFile_;
    double tokenSeconds_;
    std::string token_;
    std::function<void(const std::string&)> tokenListener_;
    std::function<void(const PushMessage&)> messageListener_;
    std::vector<PushMessage> waiting_;
    ServiceQueue queue_;
};

// "key=value;key=value" as a message's data; a text without '=' is its "body".
PushMessage pushMessageFromText(const std::string& text);
// A token for the log: its first four characters and its length, never the whole.
std::string maskedToken(const std::string& token);

}  // namespace platform
