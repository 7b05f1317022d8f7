// Conversions between the engine's GLM types and Bullet's (internal to the physics module).
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/core/mathf.h"

namespace engine::physics_detail {

inline btVector3 toBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
