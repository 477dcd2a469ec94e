/*
 * Keeps one token per install in a file and passes it, and messages, to listeners through queue_,
 * so a listener is called from advance and not from inside onToken, deliver or refreshToken. The
 * constructor takes the token from the file when its first line has the right shape, else it makes
 * and stores a new one. Messages that come due while no listener is set collect in waiting_ until
 * onMessage queues them again.
 */
#include "platform/services/push_messaging.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/util/atomic_file.h"
#include "platform/util/log.h"

namespace platform {

namespace {

bool tokenShaped(const std::string& s) {
    if (s.size() < 16 || s.size() > 256) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != ':') return false;
    return true;
}

std::string newToken() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    std::random_device device;
    std::string token = "local:";
    for (int i = 0; i < 40; ++i) token += kAlphabet[device() % 64];
    return token;
}
}  // namespace

LocalPushMessaging::LocalPushMessaging(std::filesystem::path tokenFile, double tokenSeconds)
    : tokenFile_(std::move(tokenFile)), tokenSeconds_(tokenSeconds) {
    if (!tokenFile_.empty()) {
        std::string kept;
        const int err = readStoredFile(tokenFile_, kept, 4096);
        if (err != 0 && err != ENOENT)
            logWarning("push messaging: " + tokenFile_.string() + " " + storedFileProblem(err) + "; a new token is made");
        // The file ends in a newline, which tokenShaped would refuse; without one, find gives npos
        // and the whole text stays.
        kept = kept.substr(0, kept.find('\n'));
        if (tokenShaped(kept)) token_ = kept;
        else if (!kept.empty())
            logWarning("push messaging: " + tokenFile_.string() + " holds no token; a new one is made");
    }
    if (token_.empty()) refreshToken();
}

void LocalPushMessaging::refreshToken() {
    token_ = newToken();
    if (!tokenFile_.empty()) {
        std::string error;
        if (!writeFileAtomically(tokenFile_, token_ + "\n", error))
            logWarning("push messaging: the token was not kept (" + error + "); the next start makes another");
    }
    // No listener can be set yet when the constructor calls this, so nothing is queued then;
    // onToken sends the token later.
    if (tokenListener_) sendToken();
}

void LocalPushMessaging::sendToken() {
    // The token is copied now but the listener is looked up when the entry runs: two refreshes
    // before an advance deliver both tokens, in order, to whoever listens by then.
    queue_.after(tokenSeconds_, [this, token = token_] {
        if (tokenListener_) tokenListener_(token);
    });
}

void LocalPushMessaging::onToken(std::function<void(const std::string&)> listener) {
    tokenListener_ = std::move(listener);
    if (tokenListener_) sendToken();
}

void LocalPushMessaging::onMessage(std::function<void(const PushMessage&)> listener) {
    messageListener_ = std::move(listener);
    if (!messageListener_) return;
    // deliver only queues, so waiting_ does not change under this loop and can be cleared after
    // it.
    for (PushMessage& m : waiting_) deliver(std::move(m));
    waiting_.clear();
}

void LocalPushMessaging::deliver(PushMessage message, double afterSeconds) {
    queue_.after(afterSeconds, [this, message = std::move(message)]() mutable {
        if (messageListener_) messageListener_(message);
        else waiting_.push_back(std::move(message));
    });
}

PushMessage pushMessageFromText(const std::string& text) {
    PushMessage m;
    m.from = "local";
    static int next = 1;
    m.messageId = "local-" + std::to_string(next++);
    if (text.find('=') == std::string::npos) {
        m.data["body"] = text;
        return m;
    }
    // "a=1;b=x=y;=z" gives a as "1" and b as "x=y"; the part without a key is skipped, and a
    // repeated key keeps its last value.
    std::istringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        m.data[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return m;
}

std::string maskedToken(const std::string& token) {
    return token.substr(0, 4) + "... (" + std::to_string(token.size()) + " characters)";
}

}  // namespace platform
