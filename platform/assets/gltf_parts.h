// Inside the glTF importer: the steps that turn a parsed file into a Model (no tinygltf types
// here).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/model.h"

namespace tinygltf {
class Model;
}

namespace engine::gltf {

// What makes a file unreadable; the message names the part ("mesh 2: ...").
struct ImportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The elements of an accessor as `width` numbers each, normalised integers mapped to 0..1 or
// -1..1, sparse substitutions applied. Throws on a wrong type, width or an out-of-range read.
std::vector<float> readFloats(const tinygltf::Model& file, int accessor, int width);
// The same for integer data (indices, joint numbers).
std::vector<std::uint32_t> readUints(const tinygltf::Model& file, int accessor, int width);
// Element count of an accessor (throws when there is no such accessor).
std::size_t accessorCount(const tinygltf::Model& file, int accessor);

// glTF is right-handed, the engine left-handed: mirror X.
inline Vec3 mirror(Vec3 v) {
  return {-v.x, v.y, v.z};
}
inline Quat mirror(Quat q) {
  return {q.w, q.x, -q.y, -q.z};
}
Mat4 mirror(const Mat4& m);

void convertMeshes(const tinygltf::Model& file, Model& out);
void convertSkins(const tinygltf::Model& file, Model& out);
// Needs the nodes' paths filled in.
void convertClips(const tinygltf::Model& file, Model& out);

}  // namespace engine::gltf
