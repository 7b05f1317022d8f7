// Triangle geometry in object space (metres) and builders for the primitive shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/mathf.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// Triangles wind clockwise seen from their front (the side the normals point to).
class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position, unit length
  std::vector<Vec2> uvs;               // one per position; (0,0) the bottom left of the picture
  std::vector<std::uint32_t> indices;  // three per triangle
  std::string name;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Recomputes the bounds and bumps the version so the renderer re-uploads.
  void markChanged();
  const Bounds& bounds() const { return bounds_; }
  std::uint64_t version() const { return version_; }
  // Normals from the triangles' faces, averaged at shared vertices.
  void recalculateNormals();

  // Builders. Sizes in metres, centred on the origin unless said.
  static MeshPtr makeBox(const Vec3& size = {1, 1, 1});
  static MeshPtr makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along Y; height includes the two caps (at least 2 * radius).
  static MeshPtr makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                             int rings = 8);
  static MeshPtr makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // In the XZ plane facing +Y; subdivisions per side at least 1.
  static MeshPtr makePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);

  // One shared mesh per primitive (unit box, 1 m sphere, 2 m capsule and cylinder, 10 m plane);
  // sharing lets the renderer batch every object of a shape.
  static MeshPtr primitive(PrimitiveType type);

  // Parts placed by their matrices, merged into one mesh.
  struct Part {
    const Mesh* mesh = nullptr;
    Mat4 transform{1.0f};
  };
  static MeshPtr combine(const std::vector<Part>& parts);

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
