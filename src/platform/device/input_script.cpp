/*
 * Turns a JSON list into timed pointer actions and plays them into the engine's input. load reads
 * the file and hands it to fromJson, which checks each action, reports the bad ones and sorts the
 * rest by time. feed then walks that list with a cursor that moves forward only, so it is meant to
 * be called with rising frame numbers. Points stay in layout units until feed scales them, so one
 * script fits any screen size.
 */
#include "platform/device/input_script.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/input.h"
#include "platform/assets/resources.h"

namespace platform {

namespace {
constexpr Vec2 kLayout{1080, 1920};
// What a script may ask for. A drag queues one pointer sample a frame, so its length is bounded;
// points may lie a little off the screen (a swipe that leaves it), not anywhere.
constexpr double kMaxDragSeconds = 60;
constexpr double kMaxOffScreen = 1080;
constexpr std::size_t kMaxActions = 100000;
constexpr std::size_t kMaxDragPoints = 1000;
// Drags may overlap, and each queues its samples when it starts: bounded in all, not only each.
constexpr double kMaxDragSecondsInAll = 3600;

// With the margin, x may run from -1080 to 2160 and y from -1080 to 3000. A NaN fails both
// comparisons and is refused.
bool inLayout(double v, float extent) {
    return v >= -kMaxOffScreen && v <= extent + kMaxOffScreen;
}

// The range is checked on the doubles, before they are narrowed to float. `out` is left as it was
// when the point is refused.
bool readPoint(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!inLayout(x, kLayout.x) || !inLayout(y, kLayout.y)) return false;
    out = {float(x), float(y)};
    return true;
}

const std::string kPointRule = "points within " + std::to_string(int(kMaxOffScreen)) +
                               " units of the 1080 x 1920 screen";
}  // namespace

InputScript InputScript::fromJson(const Json& json, const std::string& file, ContentErrors& errors) {
    InputScript script;
    if (!json.is_object() || !json.contains("actions") || !json["actions"].is_array()) {
        errors.push_back({file, "", "actions", "expected {\"actions\": [...]}"});
        return script;
    }
    const Json& list = json["actions"];
    // Checked before the loop, so an oversized list costs one error and yields an empty script.
    if (list.size() > kMaxActions) {
        errors.push_back({file, "", "actions",
                          "more than " + std::to_string(kMaxActions) + " actions; a script plays one run"});
        return script;
    }
    double dragSeconds = 0;
    // A bad action adds its error and is skipped; the loop goes on, so one load reports the
    // problems of the whole list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& a = list[i];
        const std::string where = "actions[" + std::to_string(i) + "]";
        auto fail = [&](const std::string& field, const std::string& message) {
            errors.push_back({file, "", where + (field.empty() ? "" : "." + field), message});
        };
        if (!a.is_object() || !a.contains("at") || !a["at"].is_number() || a["at"].get<double>() < 0) {
            fail("at", "every action needs a time \"at\" in seconds, 0 or more");
            continue;
        }
        Action action;
        action.at = a["at"].get<double>();
        Vec2 p;
        if (a.contains("tap") || a.contains("press") || a.contains("move")) {
            // An action with several of these keys is read as the first in the order tap, press,
            // move; the kind below follows the same order.
            const char* key = a.contains("tap") ? "tap" : a.contains("press") ? "press" : "move";
            action.kind = a.contains("tap")     ? Action::Kind::Tap
                          : a.contains("press") ? Action::Kind::Press
                                                : Action::Kind::Move;
            if (!readPoint(a[key], p)) {
                fail(key, "expected a point [x, y], " + kPointRule);
                continue;
            }
            // feed reads points[0] for these three kinds without a check, so one point must be set
            // here.
            action.points = {p};
        } else if (a.contains("release")) {
            action.kind = Action::Kind::Release;
        } else if (a.contains("back")) {
            action.kind = Action::Kind::Back;
        } else if (a.contains("drag")) {
            action.kind = Action::Kind::Drag;
            const Json& path = a["drag"];
            bool ok = path.is_array() && path.size() >= 2 && path.size() <= kMaxDragPoints;
            // The loop stops at the first bad point. That point is still appended, which does no
            // harm because the action is dropped just below.
            for (std::size_t k = 0; ok && k < path.size(); ++k)
                ok = readPoint(path[k], p), action.points.push_back(p);
            if (!ok) {
                fail("drag", "expected a path of 2 to " + std::to_string(kMaxDragPoints) +
                                 " points [[x, y], ...], " + kPointRule);
                continue;
            }
            action.seconds = 0.25;
            if (const Json* s = a.contains("seconds") ? &a["seconds"] : nullptr) {
                // The type is tested before get<double>(), which throws on a value such as a
                // string.
                if (!s->is_number()) {
                    fail("seconds", "expected a number of seconds");
                    continue;
                }
                action.seconds = s->get<double>();
            }
            // Written as a negated range so that a NaN, which fails every comparison, is refused
            // too.
            if (!(action.seconds > 0 && action.seconds <= kMaxDragSeconds)) {
                fail("seconds", "a drag takes more than 0 and at most " + std::to_string(int(kMaxDragSeconds)) +
                                    " seconds");
                continue;
            }
            // Added once the drag has passed its own checks, so refused drags do not count towards
            // the total.
            dragSeconds += action.seconds;
        } else {
            fail("", "expected one of tap, press, move, release, drag or back");
            continue;
        }
        script.actions_.push_back(std::move(action));
    }
    // 61 drags of 60 seconds make 3660 and go over. The whole script is emptied then, since no
    // single drag is to blame.
    if (dragSeconds > kMaxDragSecondsInAll) {
        errors.push_back({file, "", "actions",
                          "drags of " + std::to_string(std::lround(dragSeconds)) + " seconds in all; at most " +
                              std::to_string(int(kMaxDragSecondsInAll)) + " (a script plays one run)"});
        script.actions_.clear();
        return script;
    }
    // feed stops at the first action that is not yet due, so the list must be in time order. The
    // sort is stable: a press and a release both at 2.0 keep the order they were written in.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& l, const Action& r) { return l.at < r.at; });
    return script;
}

// When the file gives no JSON the script is empty, and so finished from the start.
InputScript InputScript::load(const std::string& file, ContentErrors& errors) {
    auto json = readJsonFile(file, errors);
    return json ? fromJson(*json, file, errors) : InputScript();
}

void InputScript::feed(std::uint64_t frame, double frameTime, Vec2 screen, Input& input) {
    // Layout units, top-left origin, to the engine's screen pixels (bottom-left origin).
    auto toScreen = [&](Vec2 p) {
        // On a 540 x 960 screen the layout point (540, 1400) becomes x = 270 and y = 960 - 700 =
        // 260.
        return Vec2{p.x * screen.x / kLayout.x, screen.y - p.y * screen.y / kLayout.y};
    };
    // The tiny addition keeps an action from slipping to the next frame when the product rounds to
    // just under its time.
    const double now = double(frame) * frameTime + 1e-9;
    // All actions due by now go out in one call, so frames that were skipped are caught up. The
    // cursor moves before the action is queued, and each action is played once.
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
                // Half a second at 1/60 s a frame gives 30 samples. A drag shorter than two frames
                // still gets 2, for a start and an end.
                input.drag(path, std::max(2, int(std::lround(a.seconds / frameTime))));
                break;
            }
        }
    }
}

}  // namespace platform
