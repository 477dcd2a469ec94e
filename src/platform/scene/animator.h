// A small state machine of keyed tracks that moves, scales, turns and fades its own object: the
// tutorial hand that points, taps and points again.
//
//   {
//     "default": "Point",
//     "states": [
//       { "name": "Point", "duration": 1, "loop": true,
//         "tracks": { "localPosition": [{ "time": 0, "value": [0, 0, 0] },
//                                       { "time": 0.5, "value": [0, 20, 0] },
//                                       { "time": 1, "value": [0, 0, 0] }] } },
//       { "name": "Tap", "next": "Point",
//         "tracks": { "localScale": [{ "time": 0, "value": [1, 1, 1] },
//                                    { "time": 0.15, "value": [0.8, 0.8, 1] },
//                                    { "time": 0.3, "value": [1, 1, 1] }],
//                     "alpha": [{ "time": 0, "value": 1 }] } }
//     ]
//   }
//
// localRotation is Euler degrees; alpha fades the Graphic on the object, if any. Keys are linear
// unless "curve": "stepped". A state lasts its "duration" (default: its last key), does not loop
// unless "loop" is true, and when it ends goes to its "next" state if it names one, otherwise
// holds its last pose. "default" (the first state when absent) starts on activation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/scene/component.h"
#include "platform/util/content_error.h"
#include "platform/util/json.h"
#include "platform/assets/keyframes.h"
#include "platform/scene/widgets.h"

namespace platform {

class AnimatorController : public Asset {
public:
    struct State {
        std::string name;
        float duration = 0;
        bool loop = false;
        int next = -1;  // the state index to go to when it ends; -1: hold
        Keyframes<Vec3> localPosition, localScale, localRotation;
        Keyframes<float> alpha;
    };

    // Reads a controller; problems go to `errors` by JSON path. nullptr without any usable state.
    static std::shared_ptr<AnimatorController> fromJson(const Json& json, std::string resourcePath,
                                                        ContentErrors& errors);

    const std::vector<State>& states() const { return states_; }
    const State* findState(std::string_view name) const;
    const State& defaultState() const { return states_[std::size_t(default_)]; }

private:
    friend class AnimatorControllerReader;
    std::vector<State> states_;
    int default_ = 0;
};

class Animator : public ComponentOf<Animator> {
public:
    AssetRef<AnimatorController> controller;
    // Hears the state's name when it ends: once for a state that does not loop (before its next
    // state starts), at every loop end for one that does. Playing another state from here replaces
    // the next state.
    Listeners<const std::string&> onStateEnd;

    // Starts `state` from its beginning and poses the object at once. On an inactive animator it
    // waits and starts, instead of the default, on activation. An unknown name warns and changes
    // nothing.
    bool play(std::string_view state);
    // The state playing (or holding its last pose); empty when none.
    std::string_view currentState() const;
    float stateTime() const { return time_; }

    // Moves the state on by `seconds`; OnTick calls it with the frame's game time.
    void update(float seconds);

    void OnActivate() override;
    void OnTick() override;
    const char* typeName() const override { return "Animator"; }

private:
    void start(const AnimatorController::State& state, float time);
    void pose();
    std::string describe() const;

    AssetRef<AnimatorController> playing_;  // the controller `state_` lives in
    const AnimatorController::State* state_ = nullptr;
    float time_ = 0;
    bool ended_ = false;        // a state without loop or next that reached its end
    std::uint32_t serial_ = 0;  // moves on with every start, to notice listeners starting states
    std::string pending_;       // asked for while inactive
    // While onStateEnd runs: the time past the end, handed to a state it starts.
    bool ending_ = false;
    float leftover_ = 0;
};

}  // namespace platform
