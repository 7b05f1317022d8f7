/*
 * Builds triangle meshes for simple solids and merges them into larger ones. `box` writes its
 * faces one by one; the round shapes go through `lathe`, which spins a profile about Y. `append`
 * joins parts: it moves vertices and normals by a matrix and shifts the indices past the vertices
 * already there. Positions, normals and uvs run in step, one entry per vertex, and new shapes must
 * keep to that.
 */
#include "tools/assetgen/mesh_data.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace assetgen {
namespace {

constexpr float kTau = 6.2831853f;

// Four fresh vertices per face, so corners keep hard edges. `a` is the bottom left of the picture,
// hence the largest v.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 uvSize) {
  auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {{0, uvSize.y}, {uvSize.x, uvSize.y}, {uvSize.x, 0}, {0, 0}});
  // a b c d run counter-clockwise seen from the side the normal points to.
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void MeshData::append(const MeshData& part, const Mat4& placement, int joint) {
  auto base = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals square to the surface under uneven scaling; a zero scale
  // on an axis has no inverse.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    positions.push_back(Vec3(placement * Vec4(part.positions[i], 1.0f)));
    normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
    uvs.push_back(part.uvs[i]);
    // Joints stay in step with positions only if the appends to one mesh are all skinned or all
    // unskinned. The index is stored in a byte, so it must stay below 256.
    if (joint >= 0) {
      joints.push_back({static_cast<std::uint8_t>(joint), 0, 0, 0});
      weights.push_back({1, 0, 0, 0});
    } else if (!part.joints.empty()) {
      joints.push_back(part.joints[i]);
      weights.push_back(part.weights[i]);
    }
  }
  // A mirroring placement turns the winding over; keep the fronts outside.
  bool flips = glm::determinant(glm::mat3(placement)) < 0;
  // With base 8, triangle 0 1 2 becomes 8 9 10, or 8 10 9 when mirrored.
  for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    indices.push_back(base + part.indices[t]);
    indices.push_back(base + part.indices[t + (flips ? 2 : 1)]);
    indices.push_back(base + part.indices[t + (flips ? 1 : 2)]);
  }
}

MeshData box(Vec3 size, float uvPerMetre) {
  MeshData m;
  Vec3 h = size * 0.5f;
  float k = uvPerMetre;
  // +X, -X, +Y, -Y, +Z, -Z faces.
  quad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0},
       Vec2(size.z, size.y) * k);
  quad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0},
       Vec2(size.z, size.y) * k);
  quad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0},
       Vec2(size.x, size.z) * k);
  quad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0},
       Vec2(size.x, size.z) * k);
  quad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1},
       Vec2(size.x, size.y) * k);
  quad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1},
       Vec2(size.x, size.y) * k);
  return m;
}

MeshData lathe(const std::vector<Vec2>& profile, int segments, float uvPerMetre) {
  MeshData m;
  float length = 0;
  std::vector<float> along(profile.size(), 0.0f);
  for (std::size_t i = 1; i < profile.size(); ++i) {
    length += glm::length(profile[i] - profile[i - 1]);
    along[i] = length;
  }
  // The widest ring sets the repeat around, so the picture is squeezed on narrower rings.
  float maxR = 0;
  for (const Vec2& p : profile) maxR = std::max(maxR, p.x);
  float around = kTau * maxR * uvPerMetre;
  // Each ring has its own vertices so the side normals come from the profile's slope.
  for (std::size_t i = 0; i < profile.size(); ++i) {
    Vec2 prev = profile[i == 0 ? 0 : i - 1], next = profile[i + 1 < profile.size() ? i + 1 : i];
    // The tiny upward step keeps `normalize` off a zero vector when neighbours coincide. A profile
    // going straight up gives an outward normal, one going outwards a downward normal.
    Vec2 slope = glm::normalize(next - prev + Vec2(0, 1e-6f));
    // The last vertex repeats the first position but with the full u; sharing one vertex would run
    // the texture backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 dir(std::sin(a), 0, std::cos(a));
      m.positions.push_back(dir * profile[i].x + Vec3(0, profile[i].y, 0));
      m.normals.push_back(glm::normalize(dir * slope.y + Vec3(0, -slope.x, 0)));
      m.uvs.push_back(
          {around * static_cast<float>(s) / static_cast<float>(segments), -along[i] * uvPerMetre});
    }
  }
  auto ring = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // With 8 segments a ring has 9 vertices, so the first square is a = 0, b = 1, c = 9, d = 10.
      std::uint32_t a = i * ring + s, b = a + 1, c = a + ring, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  }
  return m;
}

MeshData cylinder(float r0, float r1, float height, int segments, float uvPerMetre) {
  MeshData m = lathe({{r0, 0}, {r1, height}}, segments, uvPerMetre);
  // Flat caps, each a fan around its centre.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? height : 0.0f, r = cap ? r1 : r0;
    Vec3 n(0, cap ? 1.0f : -1.0f, 0);
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      m.positions.push_back({std::sin(a) * r, y, std::cos(a) * r});
      m.normals.push_back(n);
      m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Angles run from +Z towards +X, so centre, a, b faces up; the bottom cap swaps a and b to
    // face down.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = centre + 1 + s, b = a + 1;
      if (cap) {
        m.indices.insert(m.indices.end(), {centre, a, b});
      } else {
        m.indices.insert(m.indices.end(), {centre, b, a});
      }
    }
  }
  return m;
}

MeshData ellipsoid(Vec3 radii, int segments, int rings, float uvPerMetre) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    float a = -kTau / 4 + kTau / 2 * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({std::cos(a), std::sin(a)});
  }
  // The cosine of a quarter turn is not exactly zero in floats; pinning it closes the poles.
  profile.front().x = profile.back().x = 0.0f;
  MeshData unit = lathe(profile, segments, uvPerMetre * std::max(radii.x, radii.y));
  MeshData m;
  // Stretching through `append` corrects the normals along with the positions.
  m.append(unit, at(Vec3(0), Quat(1, 0, 0, 0), radii));
  return m;
}

Mat4 at(Vec3 position, Quat rotation, Vec3 scale) {
  // Scale acts first, then rotation, then the move, so `position` itself is neither scaled nor
  // turned.
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(Mat4(1.0f), scale);
}

Quat eulerDeg(float x, float y, float z) {
  auto axis = [](float deg, Vec3 a) { return glm::angleAxis(glm::radians(deg), a); };
  return axis(y, {0, 1, 0}) * axis(x, {1, 0, 0}) * axis(z, {0, 0, 1});
}

}  // namespace assetgen
