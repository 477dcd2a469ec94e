// Writing a content file back in the style it was authored in, for the authoring actions.
#pragma once

#include <string>

#include "platform/util/json.h"

namespace author {

// Writes `value` in the style of the file it replaces, so a rewrite changes only what changed: a
// whole number stays whole where the file had one, and lists stay one item a line unless the file
// wrote short lists on one line.
struct AuthoredStyle {
    bool inlineLists = false;
};

void writeAuthored(const platform::Json& v, const platform::Json* was, const AuthoredStyle& style, std::string& out,
                   int depth = 0);

}  // namespace author
