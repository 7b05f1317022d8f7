// A glTF model read into memory once: node tree, meshes, materials, skins and clips, in engine
// axes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/mathf.h"

namespace engine {

// The most joints one skin may have: what the skinning shader holds.
inline constexpr int kMaxSkinJoints = 128;

// How a surface covers what is behind it.
enum class ModelAlphaMode : std::uint8_t { Opaque, Mask, Blend };

// An RGBA8 picture, rows from the top; empty when it could not be read.
struct ModelImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  bool repeat = true;                // sampler wrap mode; false clamps to the edge
  bool filterLinear = true;
};

struct ModelMaterial {
  std::string name;
  Color baseColor{1, 1, 1, 1};  // display colour (sRGB), the file's linear factor converted
  int baseColorImage = -1;      // index into Model::images, -1 for none
  Vec2 uvScale{1, 1};           // tiling of the base colour picture
  Vec2 uvOffset{0, 0};
  Color emission{0, 0, 0, 1};
  ModelAlphaMode alphaMode = ModelAlphaMode::Opaque;
  float alphaCutoff = 0.5f;  // only for Mask
  bool doubleSided = false;
  bool unlit = false;
};

// One drawable part of a mesh: its own triangles and material.
struct ModelPrimitive {
  std::vector<Vec3> positions;         // metres, object space
  std::vector<Vec3> normals;           // one per position
  std::vector<Vec2> uvs;               // one per position; (0,0) the bottom left of the picture
  std::vector<glm::u16vec4> joints;    // skinned only: indices into the skin's joint list
  std::vector<Vec4> weights;           // skinned only: sum 1
  std::vector<std::uint32_t> indices;  // clockwise seen from the front
  int material = -1;                   // index into Model::materials, -1 for the default
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
  bool skinned() const { return !primitives.empty() && !primitives.front().joints.empty(); }
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;                // node indices, in the order the vertices count them
  std::vector<Mat4> inverseBindMatrices;  // one per joint
  int skeleton = -1;                      // node index of the skeleton's root, -1 when not given
};

struct ModelNode {
  std::string name;  // unique among its siblings, never holds '/'
  int parent = -1;
  std::vector<int> children;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  int mesh = -1;     // index into Model::meshes
  int skin = -1;     // index into Model::skins
  std::string path;  // from the model's root object: "Hips/Spine/Chest"
};

struct Model {
  std::string file;  // where it was read from
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes directly under the model's root object
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelSkin> skins;
  // In file order; curve paths are ModelNode::path. The first is the default clip.
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  bool placeholder = false;  // the stand-in for a file that could not be read

  const ModelNode* findNode(std::string_view path) const;
  const AnimationClip* findClip(std::string_view name) const;
  int triangleCount() const;
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace engine
