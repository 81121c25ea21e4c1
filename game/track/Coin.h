#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hr {

class Maganet;

/// A coin hanging over the track; once a magnet catches it, it flies to the magnet and is collected there.
class Coin : public Component {
public:
    /// The sound source of the coin's copy of the pickup effect.
    Ref<AudioSource> _audioSource;
    /// Template path of the pickup effect (particles and a sound source).
    std::string _effect;
    /// Draw the radius in the level tools.
    bool debug = false;
    /// Radius in metres of the coin's sphere: a magnet catches it when the two spheres touch.
    float coinRadius = 3.5f;
    /// Metres per second towards the target.
    float attractSpeed = 100;
    /// Where the coin flies to; none while it hangs in place.
    Ref<Node> target;

    void SetData(Node* newTarget, float speed);

    void onFirstFrame() override;
    void onPhysicsStep() override;
    /// Flies after the magnet's new place each step, so a pickup does not wait on the frame rate.
    void onLatePhysicsStep() override;
    void onDestroyed() override;

private:
    /// The effect's copy, made ahead so a pickup mid-race allocates nothing.
    void prepareEffect();
    void Picked();
    void playPickupEffect();
    bool pulledByThePlayer() const;

    /// Made at set-up, hidden until the pickup.
    Ref<Node> _effectCopy;
    /// The magnets whose reach the coin was in at the last step, and the list being made this step.
    std::vector<const Maganet*> inReach_;
    std::vector<const Maganet*> inReachNow_;
};

} // namespace hr
