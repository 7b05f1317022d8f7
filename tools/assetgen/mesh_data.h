// Geometry the model makers build, in glTF's own axes: right-handed, +Y up, the model facing +Z
// (so its right hand is on -X), triangles counter-clockwise seen from the front.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace assetgen {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;                            // glTF's: v runs down the picture
  std::vector<std::array<std::uint8_t, 4>> joints;  // skinned meshes only
  std::vector<Vec4> weights;
  std::vector<std::uint32_t> indices;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Adds another mesh placed by a matrix; every vertex of it follows joint `joint` (when >= 0).
  void append(const MeshData& part, const Mat4& placement = Mat4(1.0f), int joint = -1);
};

// Shapes, centred on the origin unless said; `uvPerMetre` sets how often a texture repeats.
MeshData box(Vec3 size, float uvPerMetre = 1.0f);
// Along +Y from y = 0 to `height`, radius r0 at the bottom and r1 at the top, capped.
MeshData cylinder(float r0, float r1, float height, int segments, float uvPerMetre = 1.0f);
// A surface of revolution about Y through (radius, y) points listed bottom to top.
MeshData lathe(const std::vector<Vec2>& profile, int segments, float uvPerMetre = 1.0f);
// An ellipsoid of the given radii.
MeshData ellipsoid(Vec3 radii, int segments, int rings, float uvPerMetre = 1.0f);

// Matrix helpers.
Mat4 at(Vec3 position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1.0f));
Quat eulerDeg(float x, float y, float z);  // applied z, then x, then y (degrees)

}  // namespace assetgen
