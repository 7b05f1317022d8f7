/*
 * Keeps the box size non-negative and scales it into half extents: size 2 under scale -3 gives 3.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
  size_ = glm::abs(size);
  shapeChanged();
}

ColliderShape BoxCollider::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return s;
}

}  // namespace engine
