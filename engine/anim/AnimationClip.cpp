/*
 * Puts the event keys in order once, at construction, so a player can walk them with an index that
 * only moves forward.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/math/MathUtil.h"

#include <algorithm>

namespace hr {

AnimationClip::AnimationClip(std::string name, float length, std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), events_(std::move(events)) {
    // With length 2, keys at -1 and 5 move to 0 and 2, where playback still reaches them.
    for (AnimationEvent& event : events_) event.time = clamp(event.time, 0.0f, length_);
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace hr
