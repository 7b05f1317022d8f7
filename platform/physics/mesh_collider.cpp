/*
 * Owns the triangles of a mesh collider and describes its shape by pointing at them, without
 * copying.
 */
#include "platform/physics/mesh_collider.h"

namespace engine {

void MeshCollider::setMesh(TriangleMesh mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

ColliderShape MeshCollider::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Mesh;
  s.mesh = &mesh_;
  s.scale = scale;
  return s;
}

}  // namespace engine
