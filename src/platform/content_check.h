// Loads every asset under a content folder and reports every problem, for the authoring
// command's `validate` and for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/content_error.h"

namespace platform {

class Resources;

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

}  // namespace platform
