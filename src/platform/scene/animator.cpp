/*
 * Reads animator controllers from JSON and plays their states on an object. The reader collects
 * named states with their keyframe tracks and turns state names into indices. play() or activation
 * picks a state and start() resets the clock; each tick then goes to update(), which handles
 * loops, ends and following states before pose() samples the tracks onto the object. Listeners
 * called at a state's end may call play() themselves, and serial_, ending_ and leftover_ let
 * update() and play() work together when they do.
 */
#include "platform/scene/animator.h"

#include <cmath>

#include "platform/assets/content_reader.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"

namespace platform {

// ---- controller ----

class AnimatorControllerReader {
public:
    AnimatorControllerReader(AnimatorController& out, ContentReader& r) : out_(out), r_(r) {}

    // Returns false only when there is nothing to play: no object, no array of states, or no
    // usable state. Other problems are reported and reading goes on, so true does not mean the
    // content had no errors.
    bool read(const Json& json) {
        if (!r_.expectObject(json, "")) return false;
        const Json* states = ContentReader::member(json, "states");
        if (!states) {
            r_.error("states", "missing");
            return false;
        }
        if (!r_.expectArray(*states, "states")) return false;
        std::vector<std::pair<std::string, std::string>> nexts;  // path, name: resolved once all are read
        for (std::size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            std::string path = indexPath("states", i);
            if (!r_.expectObject(s, path)) continue;
            std::optional<std::string> name = r_.requiredString(s, "name", path);
            if (!name) continue;
            // The first state of a name wins and later ones are dropped, so a lookup by name has
            // one answer.
            if (out_.findState(*name)) {
                r_.error(fieldPath(path, "name"), "a second state named '" + *name + "'");
                continue;
            }
            AnimatorController::State state;
            state.name = *name;
            state.loop = r_.boolean(s, "loop", path, false);
            readTracks(s, path, state);
            // The fallback duration is the latest final key over the tracks: position ending at
            // 0.5 and alpha at 0.8 give 0.8. Without keys it is 0. Alpha is handled apart because
            // its keys are of another type.
            float lastKey = 0;
            for (auto* k : {&state.localPosition, &state.localScale, &state.localRotation})
                if (!k->empty()) lastKey = std::max(lastKey, k->back().time);
            if (!state.alpha.empty()) lastKey = std::max(lastKey, state.alpha.back().time);
            state.duration = r_.number(s, "duration", path, lastKey);
            if (state.duration < 0) {
                r_.error(fieldPath(path, "duration"), "negative duration");
                state.duration = lastKey;
            }
            if (auto next = r_.optionalString(s, "next", path)) {
                if (state.loop)
                    r_.error(fieldPath(path, "next"), "a looping state never ends, so never goes on");
                else
                    nexts.emplace_back(fieldPath(path, "next"), *next);
            } else {
                nexts.emplace_back();
            }
            out_.states_.push_back(std::move(state));
        }
        // Activation falls back to the default state, so a controller without states is refused.
        if (out_.states_.empty()) {
            r_.error("states", "no usable state");
            return false;
        }
        for (std::size_t i = 0; i < nexts.size(); ++i) {
            auto& [path, name] = nexts[i];
            if (path.empty()) continue;
            out_.states_[i].next = indexOf(name);
            if (out_.states_[i].next < 0) r_.error(path, "no state '" + name + "'");
        }
        // An unknown name is reported and default_ keeps the value it had.
        if (auto def = r_.optionalString(json, "default", "")) {
            int index = indexOf(*def);
            if (index < 0)
                r_.error("default", "no state '" + *def + "'");
            else
                out_.default_ = index;
        }
        return true;
    }

private:
    // Gives -1 for an unknown name; update() takes a negative `next` as no state to go on to.
    int indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < out_.states_.size(); ++i)
            if (out_.states_[i].name == name) return int(i);
        return -1;
    }

    void readTracks(const Json& s, const std::string& path, AnimatorController::State& state) {
        const Json* tracks = ContentReader::member(s, "tracks");
        std::string tp = fieldPath(path, "tracks");
        // Having no tracks is allowed and not reported: such a state changes nothing on the object
        // but still lasts its duration and ends.
        if (!tracks || !r_.expectObject(*tracks, tp)) return;
        // Makes a reader for one key's value. `fallback` is captured by value because the reader
        // runs after this outer call has returned.
        auto vec3 = [&](Vec3 fallback) {
            return [this, fallback](const Json& k, const std::string& kp) {
                const Json* v = ContentReader::member(k, "value");
                bool ok = v && v->is_array() && v->size() == 3;
                // `ok` guards the indexing, so a missing value or one of the wrong size is never
                // indexed. The range check comes before the casts to float below.
                for (std::size_t i = 0; ok && i < 3; ++i)
                    ok = (*v)[i].is_number() && ContentReader::inFloatRange((*v)[i]);
                if (!ok) {
                    r_.error(fieldPath(kp, "value"), "expected [x, y, z]");
                    return fallback;
                }
                return Vec3{float((*v)[0].get<double>()), float((*v)[1].get<double>()), float((*v)[2].get<double>())};
            };
        };
        for (auto& [name, keys] : tracks->items()) {
            std::string kp = fieldPath(tp, name);
            if (name == "localPosition")
                state.localPosition = r_.keys<Vec3>(keys, kp, vec3({}));
            else if (name == "localScale")
                state.localScale = r_.keys<Vec3>(keys, kp, vec3(Vec3::one()));
            else if (name == "localRotation")
                state.localRotation = r_.keys<Vec3>(keys, kp, vec3({}));
            else if (name == "alpha")
                state.alpha = r_.keys<float>(keys, kp, [&](const Json& k, const std::string& vp) {
                    return r_.number(k, "value", vp, 1);
                });
            else
                r_.error(kp, "unknown track (localPosition, localScale, localRotation or alpha)");
        }
    }

    AnimatorController& out_;
    ContentReader& r_;
};

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& json, std::string resourcePath,
                                                                 ContentErrors& errors) {
    auto controller = std::make_shared<AnimatorController>();
    // The path is copied here and moved into the reader on the next line, so these two must stay
    // in this order.
    controller->setResourcePath(resourcePath);
    ContentReader reader(std::move(resourcePath), errors);
    if (!AnimatorControllerReader(*controller, reader).read(json)) return nullptr;
    return controller;
}

// The pointer leads into states_, so it holds only while the controller lives and its list does
// not change.
const AnimatorController::State* AnimatorController::findState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// ---- animator ----

namespace {
// Ends handled in one update at most, so states of no length cannot stall a frame.
constexpr int kMaxEndsPerUpdate = 64;
}  // namespace

std::string Animator::describe() const {
    std::string s = "Animator " + object().path();
    if (controller) s += " ('" + controller->resourcePath() + "')";
    return s;
}

bool Animator::play(std::string_view name) {
    if (!controller) {
        logWarning(describe() + ": no controller to play '" + std::string(name) + "'");
        return false;
    }
    const AnimatorController::State* state = controller->findState(name);
    if (!state) {
        logWarning(describe() + ": no state '" + std::string(name) + "'");
        return false;
    }
    // An inactive animator only remembers the name, and OnActivate() starts it. A second call
    // before then replaces the first. Unknown names were already refused above.
    if (!isActiveAndEnabled()) {
        pending_ = name;
        return true;
    }
    // state_ points into this controller, and `next` indices count in its list. Keeping it in
    // playing_ lets update() go on correctly after `controller` is swapped.
    playing_ = controller;
    // Called from a listener at a state's end, the new state takes over the time that ran past it:
    // a 1.0 second state ended at 1.25 starts the new one at 0.25. Otherwise it starts at 0.
    start(*state, ending_ ? leftover_ : 0);
    return true;
}

// A state that has ended is still reported, as state_ keeps pointing to it. The view refers to the
// state's own name, so copy it if it must outlive the state.
std::string_view Animator::currentState() const {
    return state_ ? std::string_view(state_->name) : std::string_view();
}

void Animator::start(const AnimatorController::State& state, float time) {
    state_ = &state;
    time_ = time;
    ended_ = false;
    // Tells update() that a listener started a state, even when it is the same state again.
    ++serial_;
    pose();
}

void Animator::update(float seconds) {
    if (!state_ || ended_) return;
    time_ += std::max(seconds, 0.0f);
    // One long step can pass several ends. With states of 0.5 and 0.25 seconds in a row, a step of
    // 1.0 ends the first with 0.5 left over and the second with 0.25, and each end is announced.
    for (int ends = 0; state_ && !ended_; ++ends) {
        const AnimatorController::State& state = *state_;
        if (time_ < state.duration) break;
        if (ends == kMaxEndsPerUpdate) {
            // Past the cap, a loop's remaining rounds are folded away without being announced. A
            // state that does not loop keeps its time and ends in the next update.
            if (state.loop && state.duration > 0) time_ = std::fmod(time_, state.duration);
            break;
        }
        std::uint32_t serial = serial_;
        float leftover = time_ - state.duration;
        if (state.loop) {
            time_ = state.duration > 0 ? leftover : 0;
        } else {
            time_ = state.duration;
            // Set before the listener runs, because a play() inside it clears the flag again
            // through start().
            ended_ = true;
            pose();  // listeners see the state's last pose
        }
        // The old values are put back afterwards rather than cleared, so an update nested inside a
        // listener does not disturb the outer one.
        bool wasEnding = std::exchange(ending_, true);
        float wasLeftover = std::exchange(leftover_, leftover);
        std::string name = state.name;  // a listener may swap the controller the state lives in
        onStateEnd(name);
        ending_ = wasEnding;
        leftover_ = wasLeftover;
        // Must come before `state` is read again: once a listener has started another state, the
        // controller holding the old one may be gone.
        if (serial_ != serial) continue;               // a listener started another state
        if (state.loop && state.duration <= 0) break;  // a state of no length loops once per update
        // With no next state ended_ stays on, which stops this loop and makes later updates return
        // at once.
        if (!state.loop && state.next >= 0) start(playing_->states()[std::size_t(state.next)], leftover);
    }
    pose();
}

// A property without keys is left alone, so other code can drive it while the state plays. Alpha
// is skipped when the object has no Graphic.
void Animator::pose() {
    if (!state_) return;
    Object& o = object();
    const AnimatorController::State& s = *state_;
    if (!s.localPosition.empty()) o.setLocalPosition(sampleKeys(s.localPosition, time_));
    if (!s.localScale.empty()) o.setLocalScale(sampleKeys(s.localScale, time_));
    if (!s.localRotation.empty()) o.setLocalEulerAngles(sampleKeys(s.localRotation, time_));
    if (!s.alpha.empty())
        if (Graphic* g = o.getComponent<Graphic>()) g->setAlpha(sampleKeys(s.alpha, time_));
}

void Animator::OnActivate() {
    if (!controller) return;
    // Looked up again because the controller may have changed since play() accepted the name.
    // Taking the name out of pending_ means it serves one activation; a later one starts the
    // default state from 0.
    const AnimatorController::State* state = controller->findState(std::exchange(pending_, {}));
    playing_ = controller;
    start(state ? *state : controller->defaultState(), 0);
}

void Animator::OnTick() {
    update(engine().time().deltaTime);
}

}  // namespace platform
