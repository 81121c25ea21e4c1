/*
 * Moves a node along timed poses and reports the end. play resets the clock and applies the first
 * pose; onFrame then advances time, samples the keys and applies the result until the length is
 * reached. Without keys the target stays put, but time still runs and onEnded is still raised.
 */
#include "engine/anim/Timeline.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace hr {

void Timeline::setKeys(std::vector<TimelineKey> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
}

bool Timeline::sample(float t, Vec3& position, Quat& rotation) const {
    if (keys_.empty()) return false;
    // Finds the first key strictly later than t, so the two times below differ and the division is
    // sound. Where keys share a time, the last one given takes over at that moment, which makes a
    // cut.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float time, const TimelineKey& key) { return time < key.time; });
    if (after == keys_.begin() || after == keys_.end()) {
        const TimelineKey& held = after == keys_.begin() ? keys_.front() : keys_.back();
        position = held.position;
        rotation = held.rotation;
        return true;
    }
    const TimelineKey& from = *(after - 1);
    const TimelineKey& to = *after;
    // Keys at 1 and 3 with t = 1.5 give 0.25.
    const float blend = (t - from.time) / (to.time - from.time);
    position = lerp(from.position, to.position, blend);
    rotation = slerp(from.rotation, to.rotation, blend);
    return true;
}

void Timeline::play() {
    playing_ = true;
    time_ = 0;
    applyPose();
}

void Timeline::stop() { playing_ = false; }

void Timeline::onActivated() {
    if (playOnAwake) play();
}

void Timeline::onDeactivated() { stop(); }

void Timeline::onFrame() {
    if (!playing_) return;
    time_ = std::min(time_ + engine().time().deltaTime(), std::max(length, 0.0f));
    applyPose();
    if (time_ < length) return;
    // Cleared before the event, so a handler that calls play again is not undone.
    playing_ = false;
    onEnded.invoke();
}

Node& Timeline::targetNode() const { return target ? *target : node(); }

void Timeline::applyPose() {
    Vec3 position;
    Quat rotation;
    if (!sample(time_, position, rotation)) return;
    Node& moved = targetNode();
    moved.setLocalPosition(position);
    moved.setLocalRotation(rotation);
}

} // namespace hr
