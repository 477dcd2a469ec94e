// Scripted pointer input for headless runs: a JSON list of actions at given times.
//
//   {"actions": [
//     {"at": 1.0, "tap": [540, 1400]},
//     {"at": 2.0, "press": [300, 900]}, {"at": 2.2, "move": [500, 900]}, {"at": 2.4, "release": true},
//     {"at": 3.0, "drag": [[200, 1500], [800, 1500]], "seconds": 0.5},
//     {"at": 4.0, "back": true}
//   ]}
//
// Times are seconds from the start, played at the first frame on or after them (frames of the
// fixed headless length). Points are in the units of a 1080 x 1920 portrait screen with the origin
// at the top left, as in screenshots, and are scaled to the screen in use.
#pragma once

#include <string>
#include <vector>

#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/util/math.h"

namespace platform {

class Input;

class InputScript {
public:
    struct Action {
        enum class Kind { Tap, Press, Move, Release, Drag, Back };
        Kind kind = Kind::Tap;
        double at = 0;
        std::vector<Vec2> points;  // one for tap, press and move; the path for a drag
        double seconds = 0;        // drag length
    };

    // Problems name `file` and the action ("actions[3].tap").
    static InputScript fromJson(const Json& json, const std::string& file, ContentErrors& errors);
    static InputScript load(const std::string& file, ContentErrors& errors);

    // Queues what is due by `frame` (counted from 0, `frameTime` seconds each) into `input`.
    void feed(std::uint64_t frame, double frameTime, Vec2 screen, Input& input);
    bool finished() const { return next_ >= actions_.size(); }
    const std::vector<Action>& actions() const { return actions_; }

private:
    std::vector<Action> actions_;  // in time order
    std::size_t next_ = 0;
};

}  // namespace platform
