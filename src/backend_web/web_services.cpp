#include "backend_web/web_services.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/util/log.h"

namespace backend_web {

namespace {

EM_JS(int, openInNewTab, (const char* url), {
    // noopener: the page opened gets no hold on the game's.
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

EM_JS(int, browserOnline, (), { return navigator.onLine === false ? 0 : 1; });

// A random id made once and kept in local storage; a fresh one each run where storage is refused.
EM_JS(char*, storedDeviceId, (), {
    let id = null;
    try { id = window.localStorage.getItem("dressup-device-id"); } catch (e) {}
    if (!id || !/^[0-9a-f]{32}$/.test(id)) {
        const bytes = new Uint8Array(16);
        crypto.getRandomValues(bytes);
        id = Array.from(bytes, function(b) { return b.toString(16).padStart(2, "0"); }).join("");
        try { window.localStorage.setItem("dressup-device-id", id); } catch (e) {}
    }
    const size = lengthBytesUTF8(id) + 1;
    const text = _malloc(size);
    stringToUTF8(id, text, size);
    return text;
});

}  // namespace

bool WebServices::openUrl(std::string_view url) {
    if (const std::string problem = platform::urlProblem(url); !problem.empty()) {
        platform::logWarning("not opening " + platform::quotedUrl(url) + ": " + problem);
        return false;
    }
    // What urlProblem passes has no quotes, spaces or control characters to escape.
    const std::string address(url);
    if (!openInNewTab(address.c_str())) {
        platform::logWarning("the browser did not open " + platform::quotedUrl(url) + " (a pop-up blocker?)");
        return false;
    }
    return true;
}

bool WebServices::networkReachable() const {
    return browserOnline() != 0;
}

std::string WebServices::deviceId() const {
    if (id_.empty()) {
        char* text = storedDeviceId();
        id_ = text;
        std::free(text);
    }
    return id_;
}

}  // namespace backend_web
