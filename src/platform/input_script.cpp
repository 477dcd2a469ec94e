/*
 * Reads timed pointer actions from JSON and replays them into the engine's input. fromJson builds
 * the list, leaving out actions it has reported as wrong, and sorts it by time; load does the same
 * from a file. feed is called as frames pass and queues what has come due, keeping its place
 * between calls. It also converts the points, which are stored in layout units, to the pixels of
 * the screen it is given.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/resources.h"

namespace platform {

namespace {
constexpr Vec2 kLayout{1080, 1920};

// Exactly two numbers make a point; anything else returns false and leaves `out` alone.
bool readPoint(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

InputScript InputScript::fromJson(const Json& json, const std::string& file, ContentErrors& errors) {
    InputScript script;
    if (!json.is_object() || !json.contains("actions") || !json["actions"].is_array()) {
        errors.push_back({file, "", "actions", "expected {\"actions\": [...]}"});
        return script;
    }
    const Json& list = json["actions"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& a = list[i];
        const std::string where = "actions[" + std::to_string(i) + "]";
        // An empty `field` blames the action as a whole: "actions[3]" rather than
        // "actions[3].tap".
        auto fail = [&](const std::string& field, const std::string& message) {
            errors.push_back({file, "", where + (field.empty() ? "" : "." + field), message});
        };
        // The tests run from left to right, so "at" is looked up only in an object that has it,
        // and compared only once it is known to be a number.
        if (!a.is_object() || !a.contains("at") || !a["at"].is_number() || a["at"].get<double>() < 0) {
            fail("at", "every action needs a time \"at\" in seconds, 0 or more");
            continue;
        }
        Action action;
        action.at = a["at"].get<double>();
        Vec2 p;
        if (a.contains("tap") || a.contains("press") || a.contains("move")) {
            // Where several of these keys are present, tap wins over press and press over move,
            // here and in the kind below.
            const char* key = a.contains("tap") ? "tap" : a.contains("press") ? "press" : "move";
            action.kind = a.contains("tap")     ? Action::Kind::Tap
                          : a.contains("press") ? Action::Kind::Press
                                                : Action::Kind::Move;
            if (!readPoint(a[key], p)) {
                fail(key, "expected a point [x, y]");
                continue;
            }
            // Later, feed takes points[0] unchecked for a tap, press or move; this line is what
            // makes that valid.
            action.points = {p};
        } else if (a.contains("release")) {
            action.kind = Action::Kind::Release;
        } else if (a.contains("back")) {
            action.kind = Action::Kind::Back;
        } else if (a.contains("drag")) {
            action.kind = Action::Kind::Drag;
            const Json& path = a["drag"];
            bool ok = path.is_array() && path.size() >= 2;
            // `ok` ends the loop at the first bad point, and the half-filled action is then
            // dropped.
            for (std::size_t k = 0; ok && k < path.size(); ++k)
                ok = readPoint(path[k], p), action.points.push_back(p);
            if (!ok) {
                fail("drag", "expected a path of two or more points [[x, y], ...]");
                continue;
            }
            // A drag without "seconds" lasts a quarter second, which feed turns into 15 samples at
            // 1/60 s a frame.
            action.seconds = a.value("seconds", 0.25);
            if (action.seconds <= 0) {
                fail("seconds", "a drag takes some time");
                continue;
            }
        } else {
            fail("", "expected one of tap, press, move, release, drag or back");
            continue;
        }
        script.actions_.push_back(std::move(action));
    }
    // The cursor in feed relies on rising times. Actions with equal times stay in file order, so a
    // move written before a release at the same moment is still played first.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& l, const Action& r) { return l.at < r.at; });
    return script;
}

InputScript InputScript::load(const std::string& file, ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? fromJson(*json, file, errors) : InputScript();
}

void InputScript::feed(std::uint64_t frame, double frameTime, Vec2 screen, Input& input) {
    // Layout units, top-left origin, to the engine's screen pixels (bottom-left origin).
    auto toScreen = [&](Vec2 p) {
        // y is flipped as well as scaled: on a 1080 x 1920 screen a point 100 units below the top
        // edge lands at y = 1820.
        return Vec2{p.x * screen.x / kLayout.x, screen.y - p.y * screen.y / kLayout.y};
    };
    // Without the small margin, a product rounded just below the action's time would delay it by a
    // frame.
    const double now = double(frame) * frameTime + 1e-9;
    // Takes everything due, not just one action, so a late first call plays the backlog in order.
    while (next_ < actions_.size() && actions_[next_].at <= now) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            case Action::Kind::Tap:
                input.tap(toScreen(a.points[0]));
                break;
            case Action::Kind::Press:
                input.press(toScreen(a.points[0]));
                break;
            case Action::Kind::Move:
                input.moveTo(toScreen(a.points[0]));
                break;
            case Action::Kind::Release:
                input.release();
                break;
            case Action::Kind::Back:
                input.queueBack();
                break;
            case Action::Kind::Drag: {
                std::vector<Vec2> path;
                for (Vec2 p : a.points) path.push_back(toScreen(p));
                // At least two samples, however short the drag: 0.01 seconds at 1/60 s a frame
                // would round to 1.
                input.drag(path, std::max(2, int(std::lround(a.seconds / frameTime))));
                break;
            }
        }
    }
}

}  // namespace platform
