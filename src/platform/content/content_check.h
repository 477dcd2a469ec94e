// Loads every asset under a content folder and reports every problem, for the authoring
// command's `validate` and for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/util/content_error.h"
#include "platform/assets/resources.h"

namespace platform {

struct ContentCheck {
    struct Kind {
        std::string name;   // "templates"
        std::size_t count;  // how many loaded (or tried)
    };
    std::vector<Kind> kinds;
    ContentErrors errors;
};

// Loads every asset of every known kind (and checks that the build list's scenes exist).
ContentCheck checkContent(Resources& resources);

// The report: one line a problem, then "checked 12 sprites, ...: 2 problems".
std::vector<std::string> reportLines(const ContentCheck& check);

// Game layers add the kinds they define; each checker loads its kind and returns how many it tried.
using ContentChecker = std::function<std::size_t(Resources&, ContentErrors&)>;
void addContentCheck(std::string kindName, ContentChecker checker);

// Loads every asset of kind T (usable from checkers).
template <class T>
std::size_t checkAll(Resources& resources, ContentErrors& errors);

template <class T>
std::size_t checkAll(Resources& resources, ContentErrors& errors) {
    const auto paths = resources.list<T>("");
    for (const std::string& path : paths) resources.load<T>(path, &errors);
    return paths.size();
}

}  // namespace platform
