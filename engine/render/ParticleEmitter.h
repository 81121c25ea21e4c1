#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Color.h"

#include <limits>
#include <span>
#include <vector>

namespace hr {

/// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

/// Emits particles from its node along its forward axis within a cone, simulated in game time
/// (they freeze while the time scale is 0, and stand still when no one sees the frames) in a fixed
/// pool: once full, new particles are dropped, so a running emitter never allocates.
class ParticleEmitter : public Component {
public:
    explicit ParticleEmitter(int capacity = 200);

    /// Speed of new particles in metres per second; existing particles keep theirs.
    float startSpeed = 5;
    /// Particles per second while emitting.
    float rate = 10;
    /// Seconds a particle lives.
    float lifetime = 1;
    float startSize = 1;
    Color color = Color::white();
    /// Half-angle in degrees of the cone around the node's forward axis.
    float spreadAngle = 15;
    /// Multiple of world gravity (9.81 m/s² down) that pulls the particles.
    float gravityModifier = 0;
    /// Share of the emitter's own velocity that new particles take: at 1 an emitter on a moving
    /// ship leaves a flame startSpeed × lifetime long behind it instead of a trail of dots.
    float inheritVelocity = 0;
    /// Starts emitting whenever the emitter becomes active.
    bool playOnAwake = true;

    /// Starts emitting.
    void play();
    /// Stops emitting; live particles run out their lives.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// Emits count particles now (as many as the pool has room for), playing or not.
    void burst(int count);

    bool isPlaying() const { return playing_; }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    int capacity() const { return capacity_; }
    /// Changes the pool size (allocates; for set-up, not for a running race).
    void setCapacity(int capacity);
    std::span<const Particle> particles() const { return particles_; }

    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

private:
    void age(float dt);
    void emitContinuously(float dt);
    void emitOne(Vec3 origin, Vec3 forward, float spread);
    Vec3 randomDirection(Vec3 forward, float spread);
    /// tan of the clamped spread angle, worked out again only when the angle changes.
    float spreadTangent();

    /// Works out the velocity new particles take from the node; false while it cannot be known.
    bool knowsItsVelocity(float dt);

    int capacity_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emissionDebt_ = 0; // fractional particles owed by the rate
    float tangentOfAngle_ = std::numeric_limits<float>::quiet_NaN(); // the spread angle spreadTangent_ belongs to
    float spreadTangent_ = 0;
    Vec3 inherited_{};      // the velocity this frame's particles take from the node
    Vec3 lastPosition_{};   // the node's position at the last frame
    bool placed_ = false;   // lastPosition_ holds a position of this activation
};

} // namespace hr
