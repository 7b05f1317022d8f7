// glTF meshes and skins into engine axes: mirrored X, clockwise triangles, uv origin at the bottom.
#include <tiny_gltf.h>

#include <cmath>

#include "platform/assets/gltf_parts.h"

namespace engine::gltf {
namespace {

constexpr int kModeTriangles = TINYGLTF_MODE_TRIANGLES;

// Returns -1 for a missing attribute, so callers can test for it with a plain comparison.
int attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// Groups a flat list into vectors of N numbers: six floats with N = 3 make two vectors. V must
// have at least N components.
template <class V, int N>
std::vector<V> asVectors(const std::vector<float>& flat) {
  std::vector<V> out(flat.size() / N);
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (int c = 0; c < N; ++c) out[i][c] = flat[i * N + static_cast<std::size_t>(c)];
  }
  return out;
}

// Triangle lists from the strip and fan forms, so every primitive is a plain list.
std::vector<std::uint32_t> toTriangleList(std::vector<std::uint32_t> in, int mode) {
  if (mode == kModeTriangles) {
    // One or two indices left over at the end make no triangle and are dropped: 8 become 6.
    in.resize(in.size() - in.size() % 3);
    return in;
  }
  std::vector<std::uint32_t> out;
  for (std::size_t i = 2; i < in.size(); ++i) {
    if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
      // All triangles of a fan share the first corner: 0, 1, 2, 3 gives (0, 1, 2) and (0, 2, 3).
      out.insert(out.end(), {in[0], in[i - 1], in[i]});
    } else if (i % 2 == 0) {
      out.insert(out.end(), {in[i - 2], in[i - 1], in[i]});
    } else {
      // Every second triangle of a strip runs the other way round, so its first two corners are
      // swapped to keep the same side in front: 0, 1, 2, 3 gives (0, 1, 2) and (2, 1, 3).
      out.insert(out.end(), {in[i - 1], in[i - 2], in[i]});
    }
  }
  return out;
}

// Needs out.positions to be filled, both to check the indices and to number the vertices when the
// file has no indices.
void readIndices(const tinygltf::Model& file, const tinygltf::Primitive& p, ModelPrimitive& out) {
  // tinygltf leaves -1 when no mode is given; triangles are the glTF default.
  int mode = p.mode < 0 ? kModeTriangles : p.mode;
  if (mode != kModeTriangles && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
      mode != TINYGLTF_MODE_TRIANGLE_FAN) {
    throw ImportError("points and lines are not drawn (mode " + std::to_string(mode) + ")");
  }
  std::vector<std::uint32_t> indices;
  if (p.indices >= 0) {
    indices = readUints(file, p.indices, 1);
  } else {
    indices.resize(out.positions.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
  }
  for (std::uint32_t i : indices) {
    // computeNormals uses these numbers to index positions and normals without a test of its own.
    if (i >= out.positions.size()) throw ImportError("an index points past the vertices");
  }
  indices = toTriangleList(std::move(indices), mode);
  // Mirroring X turns the winding around; swapping two corners turns it back.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
  out.indices = std::move(indices);
}

// Sums the normals of the triangles around each vertex. The cross product is left at its full
// length, twice the triangle's area, so large triangles weigh more than small ones. It relies on
// the corner order that readIndices leaves behind.
void computeNormals(ModelPrimitive& out) {
  out.normals.assign(out.positions.size(), Vec3(0.0f));
  for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    const Vec3& a = out.positions[out.indices[t]];
    const Vec3& b = out.positions[out.indices[t + 1]];
    const Vec3& c = out.positions[out.indices[t + 2]];
    Vec3 n = glm::cross(b - a, c - a);  // clockwise from the front in a left-handed frame
    for (std::size_t k = 0; k < 3; ++k) out.normals[out.indices[t + k]] += n;
  }
  for (Vec3& n : out.normals) n = normalized(n);
}

void readSkinning(const tinygltf::Model& file, const tinygltf::Primitive& p, ModelPrimitive& out) {
  // A second set is refused, since leaving it out would silently lose part of each vertex's
  // weight.
  if (attribute(p, "JOINTS_1") >= 0 || attribute(p, "WEIGHTS_1") >= 0) {
    throw ImportError("more than 4 joints a vertex");
  }
  int joints = attribute(p, "JOINTS_0");
  int weights = attribute(p, "WEIGHTS_0");
  // A rigid primitive: its joints stay empty, which convertMeshes later uses to tell the two kinds
  // apart.
  if (joints < 0 && weights < 0) return;
  if (joints < 0 || weights < 0)
    throw ImportError("joints without weights, or weights without joints");
  std::vector<std::uint32_t> j = readUints(file, joints, 4);
  std::vector<float> w = readFloats(file, weights, 4);
  std::size_t n = out.positions.size();
  if (j.size() != n * 4 || w.size() != n * 4) throw ImportError("joint streams of a wrong length");
  out.joints.resize(n);
  out.weights.resize(n);
  for (std::size_t v = 0; v < n; ++v) {
    Vec4 weight(w[v * 4], w[v * 4 + 1], w[v * 4 + 2], w[v * 4 + 3]);
    // Negative weights are cut to 0 before the sum, so the result adds up to 1: (2, 1, 1, -1)
    // becomes (0.5, 0.25, 0.25, 0).
    weight = glm::max(weight, Vec4(0.0f));
    float sum = weight.x + weight.y + weight.z + weight.w;
    // With no weight at all the vertex follows its first joint entirely, which also avoids
    // dividing by zero.
    out.weights[v] = sum > 0.0f ? weight / sum : Vec4(1, 0, 0, 0);
    for (int c = 0; c < 4; ++c) {
      std::uint32_t index = j[v * 4 + static_cast<std::size_t>(c)];
      // The file may store joints as 32-bit numbers, but the engine keeps 16 bits; 65536 would
      // wrap to joint 0.
      if (index > 0xFFFF) throw ImportError("a joint number is out of range");
      out.joints[v][c] = static_cast<std::uint16_t>(index);
    }
  }
}

ModelPrimitive convertPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& p,
                                std::size_t materialCount) {
  // checkExtensions sees only the extensions a file requires, so a primitive that uses this one
  // without requiring it is caught here.
  if (p.extensions.count("KHR_draco_mesh_compression")) {
    throw ImportError("draco compression is not supported");
  }
  int position = attribute(p, "POSITION");
  if (position < 0) throw ImportError("a primitive without positions");
  ModelPrimitive out;
  out.positions = asVectors<Vec3, 3>(readFloats(file, position, 3));
  std::size_t n = out.positions.size();
  for (Vec3& v : out.positions) v = mirror(v);
  if (int normal = attribute(p, "NORMAL"); normal >= 0) {
    out.normals = asVectors<Vec3, 3>(readFloats(file, normal, 3));
    if (out.normals.size() != n) throw ImportError("normals and positions differ in number");
    // Mirrored like the positions so that both stay in the same axes, then brought back to unit
    // length.
    for (Vec3& v : out.normals) v = normalized(mirror(v));
  }
  if (int uv = attribute(p, "TEXCOORD_0"); uv >= 0) {
    out.uvs = asVectors<Vec2, 2>(readFloats(file, uv, 2));
    if (out.uvs.size() != n) throw ImportError("uvs and positions differ in number");
    // The file counts v from the top of the picture, the engine from the bottom: 0.25 becomes
    // 0.75.
    for (Vec2& t : out.uvs) t.y = 1.0f - t.y;
  } else {
    // Keeps the uv list as long as the positions even when the file has none.
    out.uvs.assign(n, Vec2(0.0f));
  }
  readSkinning(file, p, out);
  readIndices(file, p, out);
  // Has to follow readIndices, because the normals are built from the finished triangles.
  if (out.normals.empty()) computeNormals(out);
  // Only the upper end is tested; a negative number means no material and is passed on.
  if (p.material >= static_cast<int>(materialCount)) throw ImportError("no such material");
  out.material = p.material;
  return out;
}

}  // namespace

void convertMeshes(const tinygltf::Model& file, Model& out) {
  for (std::size_t m = 0; m < file.meshes.size(); ++m) {
    const tinygltf::Mesh& mesh = file.meshes[m];
    ModelMesh& result = out.meshes.emplace_back();
    result.name = mesh.name.empty() ? "mesh" + std::to_string(m) : mesh.name;
    try {
      for (const tinygltf::Primitive& p : mesh.primitives) {
        result.primitives.push_back(convertPrimitive(file, p, out.materials.size()));
      }
      bool skinned = result.skinned();
      for (const ModelPrimitive& p : result.primitives) {
        // True for a rigid primitive in a skinned mesh and for a skinned one in a rigid mesh, so a
        // single test refuses both mixtures.
        if (p.joints.empty() == skinned) throw ImportError("mixes skinned and rigid primitives");
      }
    } catch (const ImportError& e) {
      throw ImportError("mesh " + result.name + ": " + e.what());
    }
  }
}

void convertSkins(const tinygltf::Model& file, Model& out) {
  auto nodeCount = static_cast<int>(file.nodes.size());
  for (std::size_t s = 0; s < file.skins.size(); ++s) {
    const tinygltf::Skin& skin = file.skins[s];
    std::string what = "skin " + std::to_string(s);
    ModelSkin& result = out.skins.emplace_back();
    result.name = skin.name;
    if (skin.joints.empty()) throw ImportError(what + " has no joints");
    for (int j : skin.joints) {
      if (j < 0 || j >= nodeCount) throw ImportError(what + " names a joint that does not exist");
    }
    // The order must stay as it is: vertices name joints by their place in this list, and the bind
    // matrices follow the same order.
    result.joints = skin.joints;
    if (skin.skeleton >= nodeCount) throw ImportError(what + " names no skeleton root");
    result.skeleton = skin.skeleton;
    // The identity is the glTF default when a skin gives no matrices, and the loop then goes on to
    // the next skin.
    result.inverseBindMatrices.assign(skin.joints.size(), Mat4(1.0f));
    if (skin.inverseBindMatrices < 0) continue;
    std::vector<float> m = readFloats(file, skin.inverseBindMatrices, 16);
    // Each joint takes 16 numbers, so 20 joints need 320. Extra matrices at the end are ignored.
    if (m.size() < skin.joints.size() * 16) throw ImportError(what + " lacks bind matrices");
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      Mat4 ibm;
      for (int c = 0; c < 16; ++c) ibm[c / 4][c % 4] = m[j * 16 + static_cast<std::size_t>(c)];
      // The matrices act on vertices that convertPrimitive has already mirrored, so they have to
      // be brought into the same axes.
      result.inverseBindMatrices[j] = mirror(ibm);
    }
  }
}

}  // namespace engine::gltf
