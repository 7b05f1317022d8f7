/*
 * Keeps the capsule's measures in range and scales them for the physics shape, reporting each
 * change through shapeChanged().
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::max(height, 0.0f);
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

ColliderShape CapsuleCollider::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.axis = direction_;
  Vec3 a = glm::abs(scale);
  // The cross-section stays round, so the larger sideways scale wins: scale (1, 2, 3) along Y
  // turns radius 0.5 into 1.5 and height 2 into 4.
  float across = std::max(a[(direction_ + 1) % 3], a[(direction_ + 2) % 3]);
  s.radius = radius_ * across;
  s.height = height_ * a[direction_];
  return s;
}

}  // namespace engine
