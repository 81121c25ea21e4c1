#include "engine/render/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {
constexpr Vec3 kGravity{0, -9.81f, 0};
// Faster than anything flies (metres per second): a node moved further in one frame was placed.
constexpr float kFastestInherited = 250;
}

ParticleEmitter::ParticleEmitter(int capacity) : capacity_(std::max(capacity, 0)) {
    particles_.reserve(static_cast<std::size_t>(capacity_));
}

void ParticleEmitter::setCapacity(int capacity) {
    capacity_ = std::max(capacity, 0);
    // Shrinking drops particles from the end of the list, which are not necessarily the oldest.
    if (aliveCount() > capacity_) particles_.resize(static_cast<std::size_t>(capacity_));
    particles_.reserve(static_cast<std::size_t>(capacity_));
}

void ParticleEmitter::play() { playing_ = true; }

void ParticleEmitter::stop() {
    playing_ = false;
    // Forgets the fraction owed, so a later play starts counting from zero.
    emissionDebt_ = 0;
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::burst(int count) {
    if (count <= 0 || aliveCount() >= capacity_) return;
    // The node stands still during a burst, so its pose is read once.
    const Vec3 origin = node().position();
    const Vec3 forward = node().forward();
    const float spread = spreadTangent();
    for (int i = 0; i < count && aliveCount() < capacity_; ++i) emitOne(origin, forward, spread);
}

void ParticleEmitter::onActivated() {
    if (playOnAwake) play();
}

void ParticleEmitter::onDeactivated() {
    stop();
    clear();
    placed_ = false;
}

void ParticleEmitter::onFrame() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0 || !engine().framesSeen()) return;
    age(dt);
    const bool known = knowsItsVelocity(dt); // followed while stopped too, so a play starts from it
    if (playing_ && known) emitContinuously(dt);
}

// An emitter that takes its node's velocity emits only once it knows it: not in the first frame
// after an activation, which has no earlier position, nor in a frame its node jumped (a ship put
// back on the track), so no particle is left standing behind or shoots off along the jump.
bool ParticleEmitter::knowsItsVelocity(float dt) {
    if (inheritVelocity == 0) {
        inherited_ = {};
        return true;
    }
    const Vec3 position = node().position();
    const Vec3 velocity = (position - lastPosition_) * (1 / dt);
    const bool known = placed_ && length(velocity) <= kFastestInherited;
    lastPosition_ = position;
    placed_ = true;
    inherited_ = velocity * inheritVelocity;
    return known;
}

void ParticleEmitter::age(float dt) {
    const Vec3 pull = kGravity * (gravityModifier * dt);
    // The index advances only past survivors, so a particle moved into a gap is still aged in this
    // same step.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // Order does not matter to the look, so the last one fills the gap.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity += pull;
        particle.position += particle.velocity * dt;
        ++i;
    }
}

// The particles due in a frame left the emitter one after another during it, so each is moved on
// by the part of the frame since it left: at a slow frame rate a flame stays a flame instead of
// clumps of particles, one clump a frame.
void ParticleEmitter::emitContinuously(float dt) {
    emissionDebt_ += std::max(rate, 0.0f) * dt;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    const std::size_t first = particles_.size();
    // What the full pool cannot take is dropped, not saved up for later.
    burst(due);
    const std::size_t emitted = particles_.size() - first;
    for (std::size_t i = 0; i < emitted; ++i) {
        Particle& particle = particles_[first + i];
        const float since = dt * static_cast<float>(emitted - 1 - i) / static_cast<float>(emitted);
        particle.age += since;
        particle.position += (particle.velocity - inherited_) * since; // from where the emitter was then
    }
}

void ParticleEmitter::emitOne(Vec3 origin, Vec3 forward, float spread) {
    Particle particle;
    particle.position = origin;
    particle.velocity = randomDirection(forward, spread) * startSpeed + inherited_;
    particle.lifetime = lifetime;
    particle.size = startSize;
    particle.color = color;
    particles_.push_back(particle);
}

// A sideways offset of at most tan(spread) keeps every direction within the cone.
Vec3 ParticleEmitter::randomDirection(Vec3 forward, float spread) {
    const Vec3 sideways = projectOnPlane(engine().random().insideUnitSphere(), forward);
    return normalized(forward + sideways * spread);
}

float ParticleEmitter::spreadTangent() {
    // The cached angle starts as NaN, which differs from every value, so the first call always
    // computes the tangent.
    if (spreadAngle != tangentOfAngle_) {
        tangentOfAngle_ = spreadAngle;
        // Stops at 89 degrees because the tangent grows without bound towards 90.
        spreadTangent_ = std::tan(clamp(spreadAngle, 0.0f, 89.0f) * kDegToRad);
    }
    return spreadTangent_;
}

} // namespace hr
