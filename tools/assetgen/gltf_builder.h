// Assembles a glTF 2.0 model (nodes, meshes, materials with embedded pictures, a skin, clips)
// and writes it as one .glb file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/mesh_data.h"

namespace assetgen {

struct MaterialSpec {
  std::string name;
  Rgb color{1, 1, 1};    // display colour; written as the linear factor glTF wants
  std::string texture;   // a textureCatalogue() name, "" for none
  float uvScale = 1.0f;  // KHR_texture_transform tiling when not 1
  bool doubleSided = false;
  bool unlit = false;
};

inline MaterialSpec plain(std::string name, Rgb color) {
  MaterialSpec m;
  m.name = std::move(name);
  m.color = color;
  return m;
}
inline MaterialSpec textured(std::string name, Rgb color, std::string texture, float uvScale = 1) {
  MaterialSpec m = plain(std::move(name), color);
  m.texture = std::move(texture);
  m.uvScale = uvScale;
  return m;
}

// Keys of one animated property: translation or scale (x, y, z) or rotation (a quaternion).
struct Track {
  int node = -1;
  enum class Path { Translation, Rotation, Scale } path = Path::Rotation;
  std::vector<float> times;   // seconds, rising
  std::vector<Vec3> vectors;  // translation and scale
  std::vector<Quat> rotations;
  bool step = false;  // hold each key (STEP) instead of LINEAR
};

struct Clip {
  std::string name;
  std::string wrapMode;  // "loop", "once" or "" (the player decides); kept in the file's extras
  std::vector<Track> tracks;
};

class GltfBuilder {
 public:
  GltfBuilder();
  ~GltfBuilder();

  // A node with its pose relative to its parent (-1: a top node).
  int addNode(const std::string& name, int parent = -1, Vec3 position = Vec3(0.0f),
              Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1.0f));
  int addMaterial(const MaterialSpec& material);
  // One mesh of one or more parts, each with its material; put on `node` (with `skin` if given).
  void setMesh(int node, const std::string& name,
               const std::vector<std::pair<const MeshData*, int>>& parts, int skin = -1);
  // A skin over the given joints: their bind pose is the nodes' pose as added.
  int addSkin(const std::vector<int>& joints, int skeleton);
  void addClip(const Clip& clip);

  // The pose of a node in model space, from the nodes' poses as added.
  Mat4 worldMatrix(int node) const;
  const Vec3& nodePosition(int node) const;
  const Quat& nodeRotation(int node) const;

  bool writeGlb(const std::string& path);
  int triangleCount() const { return triangles_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int triangles_ = 0;
};

}  // namespace assetgen
