/*
 * Builds triangle meshes and keeps their bounds and version current. The shape builders push
 * vertices through addVertex, join them with joinRows, addQuad or addTriangle, and end in finish,
 * which calls markChanged. Normals must be in place before triangles are added, because
 * addTriangle reads them to pick the winding. Code that edits the public vertex arrays directly
 * has to call markChanged itself, or bounds() and version() keep describing the old geometry.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Appends a triangle wound clockwise seen from the side its vertex normals face; the builders
// give corners in any order and this keeps every shape's winding the same.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The length of this cross product is twice the triangle's area, and the test below drops
  // lengths under 1e-7. Its direction depends on corner order, so swapping b and c turns it round
  // when it opposes the summed normals.
  Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(face, face) < 1e-14f) return;  // degenerate (pole of a sphere)
  Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
  if (glm::dot(face, normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  addTriangle(m, a, b, c);
  addTriangle(m, a, c, d);
}

std::uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Rows of a latitude-longitude grid joined into quads; `columns` + 1 vertices a row.
void joinRows(Mesh& m, std::uint32_t first, int rows, int columns) {
  // With 24 columns a row has 25 vertices, so from first = 0 the cell at row 1, column 0 joins 25,
  // 26, 51 and 50. On closed shapes the extra vertex repeats the row's first position with u = 1
  // instead of 0, so the picture does not run backwards across the last column.
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::uint32_t a = first + r * (columns + 1) + c;
      std::uint32_t b = a + columns + 1;
      addQuad(m, a, a + 1, b + 1, b);
    }
  }
}

Vec3 onSphere(float polar, float azimuth) {
  return {std::sin(polar) * std::cos(azimuth), std::cos(polar),
          std::sin(polar) * std::sin(azimuth)};
}

MeshPtr finish(MeshPtr m, const char* name) {
  m->name = name;
  m->markChanged();
  return m;
}

}  // namespace

std::vector<Mesh::SubMesh> Mesh::ranges() const {
  if (!subMeshes.empty()) return subMeshes;
  return {SubMesh{0, static_cast<std::uint32_t>(indices.size())}};
}

void Mesh::markChanged() {
  // The version rises even for an emptied mesh, so that change is noticed too.
  ++version_;
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  // The cross products are summed at full length, so larger triangles pull a shared normal harder.
  // The index order decides which way the normals point.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3& a = positions[indices[i]];
    Vec3 face = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += face;
  }
  for (Vec3& n : normals) n = normalized(n);
  markChanged();
}

MeshPtr Mesh::makeBox(const Vec3& size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {vec3::right, vec3::up, vec3::forward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      Vec3 n = axes[axis] * side;
      Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
      // would need three different normals. For a unit box the first corner lies 0.5 along each
      // axis from the centre, with uv (0, 0).
      std::uint32_t first = static_cast<std::uint32_t>(m->positions.size());
      const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const Vec2& c : corners) {
        Vec3 p = (n + u * c.x + v * c.y) * h;
        addVertex(*m, p, n, (c + 1.0f) * 0.5f);
      }
      addQuad(*m, first, first + 1, first + 2, first + 3);
    }
  }
  return finish(m, "Box");
}

MeshPtr Mesh::makeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto m = std::make_shared<Mesh>();
  // Both ends are inclusive: 24 segments and 16 rings give 17 rows of 25 vertices. Pole rows
  // collapse to a point, and addTriangle discards the empty half of each quad there.
  for (int r = 0; r <= rings; ++r) {
    float polar = mathf::kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      Vec3 n = onSphere(polar, 2 * mathf::kPi * s / segments);
      addVertex(*m, n * radius, n, {float(s) / segments, 1.0f - float(r) / rings});
    }
  }
  joinRows(*m, 0, rings + 1, segments);
  return finish(m, "Sphere");
}

MeshPtr Mesh::makeCapsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // Radius 0.5 and height 2 leave 0.5, which puts the equator rows at y = 0.5 and -0.5. A height
  // below twice the radius gives 0, so the equator rows coincide, the band's triangles are dropped
  // and a sphere remains.
  float halfBody = std::max(height * 0.5f - radius, 0.0f);
  auto m = std::make_shared<Mesh>();
  // Top cap rows from the pole to the equator, then the bottom cap; the band between the two
  // equator rows is the straight body.
  int rows = 0;
  for (int cap = 0; cap < 2; ++cap) {
    for (int r = 0; r <= rings; ++r) {
      float polar = mathf::kPi * 0.5f * (cap + float(r) / rings);
      float offset = cap == 0 ? halfBody : -halfBody;
      for (int s = 0; s <= segments; ++s) {
        Vec3 n = onSphere(polar, 2 * mathf::kPi * s / segments);
        Vec3 p = n * radius + Vec3(0, offset, 0);
        float v = height > 0 ? (p.y / std::max(height, 2 * radius) + 0.5f) : 0.5f;
        addVertex(*m, p, n, {float(s) / segments, v});
      }
      ++rows;
    }
  }
  joinRows(*m, 0, rows, segments);
  return finish(m, "Capsule");
}

MeshPtr Mesh::makeCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  for (float y : {h, -h}) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * mathf::kPi * s / segments;
      Vec3 n{std::cos(a), 0, std::sin(a)};
      addVertex(*m, n * radius + Vec3(0, y, 0), n, {float(s) / segments, y > 0 ? 1.0f : 0.0f});
    }
  }
  joinRows(*m, 0, 2, segments);
  // The caps repeat the rim positions with vertical normals, since reusing the side's vertices
  // would shade the edge as if it were rounded.
  for (float side : {1.0f, -1.0f}) {
    Vec3 n{0, side, 0};
    std::uint32_t centre = addVertex(*m, n * h, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * mathf::kPi * s / segments;
      Vec2 c{std::cos(a), std::sin(a)};
      addVertex(*m, Vec3(c.x * radius, side * h, c.y * radius), n, c * 0.5f + 0.5f);
    }
    for (int s = 0; s < segments; ++s) addTriangle(*m, centre, centre + 1 + s, centre + 2 + s);
  }
  return finish(m, "Cylinder");
}

MeshPtr Mesh::makePlane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  auto m = std::make_shared<Mesh>();
  for (int z = 0; z <= subdivisions; ++z) {
    for (int x = 0; x <= subdivisions; ++x) {
      Vec2 uv{float(x) / subdivisions, float(z) / subdivisions};
      addVertex(*m, {(uv.x - 0.5f) * width, 0, (uv.y - 0.5f) * depth}, vec3::up, uv);
    }
  }
  joinRows(*m, 0, subdivisions + 1, subdivisions);
  return finish(m, "Plane");
}

MeshPtr Mesh::primitive(PrimitiveType type) {
  // Built once, on the first call, in the order of PrimitiveType, because the enum value is the
  // index. Callers receive the shared mesh itself, so editing it changes every object that uses
  // the shape.
  static const MeshPtr meshes[] = {makeBox(), makeSphere(), makeCapsule(), makeCylinder(),
                                   makePlane()};
  return meshes[static_cast<int>(type)];
}

MeshPtr Mesh::combine(const std::vector<Part>& parts) {
  auto m = std::make_shared<Mesh>();
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    auto first = static_cast<std::uint32_t>(m->positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x before it is normalised again. Only positions, normals, uvs and indices
    // are merged, so the result has no bones or submeshes.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (int i = 0; i < src.vertexCount(); ++i) {
      m->positions.push_back(Vec3(part.transform * Vec4(src.positions[i], 1)));
      m->normals.push_back(
          normalized(normalMatrix * (i < int(src.normals.size()) ? src.normals[i] : vec3::up)));
      m->uvs.push_back(i < int(src.uvs.size()) ? src.uvs[i] : Vec2(0));
    }
    // A mirroring matrix turns the winding over; swap to keep it clockwise from the front.
    bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      std::uint32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
      if (mirrored) std::swap(b, c);
      m->indices.insert(m->indices.end(), {first + a, first + b, first + c});
    }
  }
  return finish(m, "Combined");
}

}  // namespace engine
