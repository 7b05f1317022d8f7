// Tools for the rigged models: skinned bodies built bone by bone, arm reach, sampled clips.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/assetgen/gltf_builder.h"

namespace assetgen {

// A skinned mesh in the making: one part per material, every shape rigidly on one joint.
struct SkinnedBody {
  std::vector<int> bones;         // node of each joint, in joint order
  std::map<int, MeshData> parts;  // material -> geometry

  int joint(int node);  // the joint of a node (added on first use)
  // A shape placed in the bone's own space (`local`), put into model space at the bind pose.
  void add(const GltfBuilder& b, int node, int material, const MeshData& shape,
           const Mat4& local = Mat4(1.0f));
  // Writes the mesh onto `meshNode` with a skin over the bones; `skeleton` is their root.
  void finish(GltfBuilder& b, int meshNode, const std::string& name, int skeleton);
};

// A limb segment hanging from its joint along -Y: radius r0 at the joint, r1 at the far end.
MeshData limb(float r0, float r1, float length, int segments, float uvPerMetre = 1.0f);

// The rotation whose -Y axis points along `down` and whose +Z leans towards `front`.
Quat boneRotation(Vec3 down, Vec3 front);

// A two-bone chain (upper then lower, both hanging along their -Y) reaching for `target`, the
// middle joint bending towards `pole`; rotations are local to each bone's parent.
struct Reach {
  Quat upper;       // local to the chain's parent
  Quat lower;       // local to the upper bone
  Quat lowerWorld;  // model space
};
Reach reach(const Mat4& parentWorld, Vec3 rootLocal, float upperLength, float lowerLength,
            Vec3 target, Vec3 pole);

// One moment of a clip: rotations after each node's bind rotation and moves from its bind place.
struct PoseKeys {
  std::map<int, Quat> turn;
  std::map<int, Vec3> move;
};
using PoseAt = std::function<PoseKeys(float seconds)>;
// Samples `pose` at `samples` + 1 even times over `seconds` into a clip of linear keys.
Clip sampleClip(const GltfBuilder& b, const std::string& name, const std::string& wrapMode,
                float seconds, int samples, const PoseAt& pose);

// The rotation that takes a node from its bind rotation to `target` (both local).
Quat turnTo(const GltfBuilder& b, int node, const Quat& target);
// Degrees about the bone's own X (pitch), Y (yaw) and Z (roll).
inline Quat turnDeg(float x, float y = 0, float z = 0) {
  return eulerDeg(x, y, z);
}

}  // namespace assetgen
