#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace hr {

class Node;

/// A pose of the timeline's target at a moment, in the target's parent space.
struct TimelineKey {
    float time = 0;
    Vec3 position;
    Quat rotation;
};

/// A cut-scene: moves a target (a camera, by default its own node) along keyed poses in game
/// time, linear in position and spherical in rotation, and raises onEnded once at its end.
class Timeline : public Component {
public:
    /// Seconds from start to end; the keys need not reach it.
    float length = 0;
    /// The node moved; null moves the timeline's own node.
    Ref<Node> target;
    /// Plays from the start whenever the timeline becomes active.
    bool playOnAwake = true;
    /// Raised once when playback reaches the end (not when stopped).
    Event<> onEnded;

    /// Replaces the keys, kept in time order.
    void setKeys(std::vector<TimelineKey> keys);
    const std::vector<TimelineKey>& keys() const { return keys_; }
    /// The pose at time t, held at the first key before it and at the last after it; false without keys.
    bool sample(float t, Vec3& position, Quat& rotation) const;

    /// Plays from the start and puts the target on its first pose at once.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

private:
    Node& targetNode() const;
    void applyPose();

    std::vector<TimelineKey> keys_;
    bool playing_ = false;
    float time_ = 0;
};

} // namespace hr
