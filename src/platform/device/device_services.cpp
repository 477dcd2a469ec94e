/*
 * Decides whether a web address may be opened and lists the accepted ones instead of starting a
 * browser. openUrl asks urlProblem first: a reason that comes back is logged beside the address as
 * quotedUrl prints it, and the call returns false; an empty reason lets the address into the list.
 */
#include "platform/device/device_services.h"

#include <cstdio>

#include "platform/util/log.h"

namespace platform {

namespace {

// `prefix` must be given in lower case, since capitals are folded in `text` alone.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string urlProblem(std::string_view url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
        if (c == ' ') return "it holds a space";
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return "only http:// and https:// addresses are opened";

    // The authority runs to the path, query or fragment; the host is what is left of it without
    // the user part and the port. An IPv6 host comes in brackets.
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        // [::1]:80 gives ::1. A bracket that never closes gives an empty host, which is refused
        // below.
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "it names no host";
    return {};
}

std::string quotedUrl(std::string_view url) {
    constexpr std::size_t kShown = 200;
    std::string out = "'";
    for (unsigned char c : url.substr(0, kShown)) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    // The limit counts bytes of the address, not of the escaped text; dots after the closing quote
    // mark a cut.
    out += url.size() > kShown ? "'..." : "'";
    return out;
}

bool HeadlessServices::openUrl(std::string_view url) {
    if (std::string problem = urlProblem(url); !problem.empty()) {
        logWarning("not opening " + quotedUrl(url) + ": " + problem);
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

}  // namespace platform
