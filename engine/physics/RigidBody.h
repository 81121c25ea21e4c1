#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace hr {

class PhysicsWorld;

namespace detail {
class PhysicsRegistry;
class StepSync;
struct BodyRecord;
} // namespace detail

/// How addForce and addTorque treat their argument.
enum class ForceMode {
    Force,          ///< continuous, divided by mass (or inertia), over this step
    Acceleration,   ///< continuous, independent of mass, over this step
    Impulse,        ///< at once, divided by mass (or inertia)
    VelocityChange, ///< at once, independent of mass
};

/// Axes a body may not move or turn along (bit flags).
namespace BodyConstraints {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t FreezePositionX = 1 << 0;
inline constexpr std::uint8_t FreezePositionY = 1 << 1;
inline constexpr std::uint8_t FreezePositionZ = 1 << 2;
inline constexpr std::uint8_t FreezeRotationX = 1 << 3;
inline constexpr std::uint8_t FreezeRotationY = 1 << 4;
inline constexpr std::uint8_t FreezeRotationZ = 1 << 5;
inline constexpr std::uint8_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr std::uint8_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
} // namespace BodyConstraints

/// A simulated body. Its node's pose is written back after every step; moving the node in code teleports it.
/// Forces and moves requested between steps act in the next step; a body out of the world ignores them.
/// Bodies never fall asleep. The centre of mass is the node's origin.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    /// Each step multiplies the velocity by 1 / (1 + drag * step) before the step's forces act.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    /// A kinematic body moves only by movePosition/moveRotation or its transform, and pushes dynamic ones.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    std::uint8_t constraints() const { return constraints_; }
    void setConstraints(std::uint8_t constraints);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A torque in world space, about the centre of mass.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// addForce with the force in the body's local axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 angularVelocity);

    /// Places the body there in the next step's simulation; it keeps its velocity.
    void movePosition(Vec3 position);
    /// Brings it to rest: no velocity, no spin, and its contacts found afresh at the next step, with
    /// nothing the broadphase and the solver kept from before. For a body put back where it starts, so
    /// how long it stood before does not count.
    void resetMotion();
    void moveRotation(Quat rotation);
    /// The simulated pose (a transform set in code takes effect at the next step).
    Vec3 position() const;
    Quat rotation() const;

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class detail::PhysicsRegistry;
    friend class detail::StepSync;

    /// What was asked for since the last step.
    struct Requests {
        Vec3 force;
        Vec3 torque;
        Vec3 velocityChange;
        Vec3 angularVelocityChange;
        Vec3 angularImpulse;
        Vec3 position;
        Quat rotation;
        bool movesPosition = false;
        bool movesRotation = false;
    };

    void settingsChanged();
    void leaveWorld();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint8_t constraints_ = BodyConstraints::None;
    Vec3 velocity_;        // kept while the body is out of the world
    Vec3 angularVelocity_;
    Requests requests_;
    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
};

} // namespace hr
