// Triangle geometry in object space (metres) and builders for the primitive shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/mathf.h"

#include <glm/gtc/type_precision.hpp>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

class Mesh;
using JointIndices = glm::u8vec4;  // four bone indices of one vertex
using MeshPtr = std::shared_ptr<Mesh>;

// Triangles wind clockwise seen from their front (the side the normals point to).
class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position, unit length
  std::vector<Vec2> uvs;               // one per position; (0,0) the bottom left of the picture
  std::vector<std::uint32_t> indices;  // three per triangle
  // Skinning streams, both empty or one per position: the four bones that move a vertex and
  // their weights (summing to 1; unused slots weigh 0).
  std::vector<JointIndices> joints;
  std::vector<Vec4> weights;
  // Index ranges drawn with their own material (SkinnedMeshRenderer::materials[i]); empty: one
  // range of all the indices.
  struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  std::vector<SubMesh> subMeshes;
  std::string name;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool skinned() const { return !joints.empty() && joints.size() == positions.size(); }
  // The index ranges to draw: subMeshes, or one range of every index.
  std::vector<SubMesh> ranges() const;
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
