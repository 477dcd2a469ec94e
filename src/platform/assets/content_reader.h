// Reads typed fields out of content JSON for the asset loaders. Every problem becomes a
// ContentError naming the file and the field's JSON path ("bones[2].x"), and the caller gets a
// fallback value, so one load reports everything wrong with a file at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/assets/keyframes.h"
#include "platform/util/math.h"

namespace platform {

// "bones" + "x" -> "bones.x"; "" + "bones" -> "bones".
std::string fieldPath(std::string_view parent, std::string_view key);
// "bones" + 2 -> "bones[2]".
std::string indexPath(std::string_view parent, std::size_t index);

class ContentReader {
public:
    ContentReader(std::string file, ContentErrors& errors) : file_(std::move(file)), errors_(errors) {}

    void error(std::string field, std::string message);
    std::size_t errorCount() const { return errors_.size(); }

    // The member `key` of `obj`, or nullptr when absent (null counts as absent).
    static const Json* member(const Json& obj, std::string_view key);
    // A JSON number a float can hold.
    static bool inFloatRange(const Json& number);

    // A number field: `fallback` when absent, an error and `fallback` when of the wrong type.
    float number(const Json& obj, std::string_view key, std::string_view path, float fallback);
    // A number that must be there.
    std::optional<float> requiredNumber(const Json& obj, std::string_view key, std::string_view path);
    // A string field that must be there and not be empty.
    std::optional<std::string> requiredString(const Json& obj, std::string_view key, std::string_view path);
    // A string field that may be absent (or null).
    std::optional<std::string> optionalString(const Json& obj, std::string_view key, std::string_view path);
    bool boolean(const Json& obj, std::string_view key, std::string_view path, bool fallback);
    // "#rrggbbaa" or "#rrggbb"; `fallback` when absent or malformed.
    Color color(const Json& obj, std::string_view key, std::string_view path, Color fallback);

    // Checks that `value` is an object / array, recording an error if not.
    bool expectObject(const Json& value, std::string_view path);
    bool expectArray(const Json& value, std::string_view path);

    // The keys of one timeline: a list of objects, each with a "time" (in order; equal times make
    // an instant change) and an optional "curve" ("linear" or "stepped"); `readValue(key, path)`
    // takes the value. Bad keys are left out.
    template <class V, class ReadValue>
    Keyframes<V> keys(const Json& list, std::string_view path, ReadValue readValue) {
        Keyframes<V> out;
        if (!expectArray(list, path)) return out;
        float last = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string kp = indexPath(path, i);
            Keyframe<V> key;
            if (!keyTiming(list[i], kp, last, key.time, key.stepped)) continue;
            key.value = readValue(list[i], kp);
            out.push_back(std::move(key));
        }
        return out;
    }

private:
    // Reads a key's time (after `last`, which it moves on) and curve; false, with an error, when
    // the key cannot be used.
    bool keyTiming(const Json& k, const std::string& path, float& last, float& time, bool& stepped);

    std::string file_;
    ContentErrors& errors_;
};

// Parses "#rrggbbaa" or "#rrggbb".
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace platform
