// Keyed values over time, as authored in skeleton animations and animator states: linear between
// keys unless a key is stepped (then it holds its value until the next key). Before the first key
// a timeline holds the first value, after the last it holds the last.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/util/math.h"

namespace platform {

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
    bool stepped = false;
};

template <class V>
using Keyframes = std::vector<Keyframe<V>>;

// The value of `keys` (in time order, not empty) at `time`.
template <class V>
V sampleKeys(const Keyframes<V>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; equal times (an instant change) resolve to the later key.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<V>& k) { return t < k.time; });
    const Keyframe<V>& a = *(next - 1);
    const Keyframe<V>& b = *next;
    if (a.stepped || b.time <= a.time) return a.value;
    return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace platform
