// A static triangle-mesh collider (level geometry). It never joins a moving body's shape; on an
// object with a rigid body it stays where the transform puts it.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  const TriangleMesh& mesh() const { return mesh_; }
  // Indices past the vertex list, or a count not a multiple of 3, leave the collider empty.
  void setMesh(TriangleMesh mesh);

  ColliderShape shape(const Vec3& scale) const override;

 private:
  TriangleMesh mesh_;
};

}  // namespace engine
