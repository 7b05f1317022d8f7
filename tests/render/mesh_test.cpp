/*
 * Builds meshes through the factory functions and checks their geometry against sizes and counts
 * worked out by hand. Most tests end in one shared check that covers index range, normal length
 * and winding, so each test adds just what is particular to its builder. The remaining tests cover
 * clamped arguments, merging under transforms and recomputed normals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"

using namespace engine;

namespace {

// Every builder's mesh: indices in range, unit normals, and each triangle wound clockwise seen
// from the side its normals face (cross(b - a, c - a) points along them).
void expectWellFormed(const Mesh& m, const char* what) {
  SCOPED_TRACE(what);
  // The size checks come first because the loops below index normals by vertex index and read
  // indices three at a time. A failed ASSERT leaves just this helper; the calling test carries on.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  int wrongWay = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.positions.size());
    const Vec3& a = m.positions[m.indices[i]];
    Vec3 face = glm::cross(m.positions[m.indices[i + 1]] - a, m.positions[m.indices[i + 2]] - a);
    Vec3 normal =
        m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    // A zero-area triangle has a zero cross product and counts as wrong too, so builders must
    // leave out collapsed triangles such as those at a sphere's poles.
    if (glm::dot(face, normal) <= 0) ++wrongWay;
  }
  EXPECT_EQ(wrongWay, 0);
}

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  Vec3 size;  // bounds
  int vertices;
  int triangles;
};

TEST(Mesh, PrimitivesHaveTheirSizeCountsAndWinding) {
  // Sphere: 17 rings x 25 columns, its pole quads lose one triangle each (24 x 2 rows).
  // Capsule: two caps of 9 rows x 25; cylinder: two side rows plus two fans of 1 + 25.
  const PrimitiveCase cases[] = {
      {PrimitiveType::Box, "box", {1, 1, 1}, 24, 12},
      {PrimitiveType::Sphere, "sphere", {1, 1, 1}, 17 * 25, 16 * 24 * 2 - 2 * 24},
      {PrimitiveType::Capsule, "capsule", {1, 2, 1}, 18 * 25, 17 * 24 * 2 - 2 * 24},
      {PrimitiveType::Cylinder, "cylinder", {1, 2, 1}, 2 * 25 + 2 * 26, 24 * 2 + 2 * 24},
      {PrimitiveType::Plane, "plane", {10, 0, 10}, 11 * 11, 10 * 10 * 2},
  };
  for (const PrimitiveCase& c : cases) {
    MeshPtr m = Mesh::primitive(c.type);
    expectWellFormed(*m, c.name);
    EXPECT_EQ(m->vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(m->triangleCount(), c.triangles) << c.name;
    Vec3 size = m->bounds().extents * 2.0f;
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f) << c.name;
  }
  // Compares the handles, not the contents: asking twice for one primitive must give the same
  // mesh.
  EXPECT_EQ(Mesh::primitive(PrimitiveType::Box), Mesh::primitive(PrimitiveType::Box));
}

TEST(Mesh, PlaneFacesUpAndCoversItsUvs) {
  MeshPtr m = Mesh::makePlane(4, 2, 1);
  ASSERT_EQ(m->vertexCount(), 4);
  for (const Vec3& n : m->normals) EXPECT_EQ(n, vec3::up);
  // Each bound starts at the opposite end of the range, so both must be moved by real UVs; a UV
  // outside 0 to 1 would overshoot and fail as well.
  Vec2 lo(1), hi(0);
  for (const Vec2& uv : m->uvs) {
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
  }
  EXPECT_EQ(lo, Vec2(0));
  EXPECT_EQ(hi, Vec2(1));
}

TEST(Mesh, BuildersClampDegenerateArguments) {
  MeshPtr capsule = Mesh::makeCapsule(0.5f, 0.5f);  // shorter than its caps: a sphere
  EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-4f);
  expectWellFormed(*capsule, "short capsule");
  MeshPtr sphere = Mesh::makeSphere(1, 1, 1);
  expectWellFormed(*sphere, "coarse sphere");
  EXPECT_GT(sphere->triangleCount(), 0);
  EXPECT_GT(Mesh::makePlane(1, 1, 0)->triangleCount(), 0);
}

TEST(Mesh, CombinePlacesPartsAndKeepsWindingUnderMirrors) {
  MeshPtr box = Mesh::makeBox();
  Mat4 moved = glm::translate(Mat4(1), Vec3(3, 0, 0));
  // Negative X scale reverses the winding, so combine must flip those triangles. Y scale 2 lifts
  // the top from 0.5 to 1.0, while the moved box reaches 3 + 0.5 = 3.5 in X. The null entry adds
  // nothing.
  Mat4 mirrored = glm::scale(Mat4(1), Vec3(-1, 2, 1));
  MeshPtr m = Mesh::combine(
      {{box.get(), Mat4(1)}, {box.get(), moved}, {box.get(), mirrored}, {nullptr, Mat4(1)}});
  EXPECT_EQ(m->vertexCount(), 3 * box->vertexCount());
  EXPECT_EQ(m->triangleCount(), 3 * box->triangleCount());
  expectWellFormed(*m, "combined");
  EXPECT_NEAR(m->bounds().max().x, 3.5f, 1e-5f);
  EXPECT_NEAR(m->bounds().max().y, 1.0f, 1e-5f);
}

TEST(Mesh, RecalculatedNormalsMatchTheFaces) {
  MeshPtr m = Mesh::makeBox();
  std::vector<Vec3> original = m->normals;
  std::uint64_t version = m->version();
  // Spoils the normals first, so the comparison can't pass on leftover values.
  for (Vec3& n : m->normals) n = vec3::up;
  m->recalculateNormals();
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_NEAR(glm::distance(m->normals[i], original[i]), 0.0f, 1e-5f);
  }
  EXPECT_GT(m->version(), version);
}

}  // namespace
