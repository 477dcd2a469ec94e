// Problems found in authored content or saved data, each naming where it is: the file, the
// object path inside it and the field. Loaders collect them rather than stopping at the first.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ContentError {
    std::string file;    // resource path or file name
    std::string object;  // object path inside the file ("Book/Page0"), or empty
    std::string field;   // "Image.sprite", "bones[2].parent", or empty
    std::string message;

    // "content/Levels/Level_1.json: Book/Page0: Image.sprite: no sprite 'x'"
    std::string describe() const {
        std::string s = file;
        if (!object.empty()) s += ": " + object;
        if (!field.empty()) s += ": " + field;
        return s + ": " + message;
    }
};

using ContentErrors = std::vector<ContentError>;

}  // namespace platform
