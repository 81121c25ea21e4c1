#pragma once
// Conversions between the engine's math and Bullet's; both use the same component conventions.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/impl/NodePose.h"

#include <LinearMath/btTransform.h>

namespace hr::detail {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const Pose& pose) { return btTransform(toBullet(pose.rotation), toBullet(pose.position)); }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Pose toPose(const btTransform& transform) { return {toVec3(transform.getOrigin()), toQuat(transform.getRotation())}; }

} // namespace hr::detail
