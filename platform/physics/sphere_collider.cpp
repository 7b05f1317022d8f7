/*
 * Keeps the radius from going negative and scales it by the largest absolute axis scale, so the
 * shape stays a sphere: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::setRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  shapeChanged();
}

ColliderShape SphereCollider::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Sphere;
  Vec3 a = glm::abs(scale);
  s.radius = radius_ * std::max({a.x, a.y, a.z});
  return s;
}

}  // namespace engine
