/*
 * Assembles skinned meshes and solves and samples the poses that move them. `SkinnedBody` gathers
 * shapes by material while numbering the bones they use, then writes all of it in `finish`.
 * `reach` turns a target point into two bone rotations by way of `boneRotation`. Clip poses are
 * offsets from the bind pose: `turnTo` produces such an offset and `sampleClip` applies it again.
 */
#include "tools/assetgen/rig_kit.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace assetgen {

int SkinnedBody::joint(int node) {
  // A joint's number is its place in `bones`, and vertices already store it, so the list may grow
  // but not be reordered.
  auto it = std::find(bones.begin(), bones.end(), node);
  if (it != bones.end()) return static_cast<int>(it - bones.begin());
  bones.push_back(node);
  return static_cast<int>(bones.size() - 1);
}

void SkinnedBody::add(const GltfBuilder& b, int node, int material, const MeshData& shape,
                      const Mat4& local) {
  // The world matrix is read now, so the node must already stand in its bind pose.
  parts[material].append(shape, b.worldMatrix(node) * local, joint(node));
}

void SkinnedBody::finish(GltfBuilder& b, int meshNode, const std::string& name, int skeleton) {
  int skin = b.addSkin(bones, skeleton);
  std::vector<std::pair<const MeshData*, int>> list;
  // `mesh` refers to the map's own element, so its address stays valid after the loop.
  for (const auto& [material, mesh] : parts) list.emplace_back(&mesh, material);
  b.setMesh(meshNode, name, list, skin);
}

MeshData limb(float r0, float r1, float length, int segments, float uvPerMetre) {
  MeshData up = cylinder(r1, r0, length, segments, uvPerMetre);
  MeshData out;
  // `cylinder` grows upwards from r1; moving it down by `length` puts the r0 end on the joint at y
  // = 0.
  out.append(up, at(Vec3(0, -length, 0)));
  return out;
}

Quat boneRotation(Vec3 down, Vec3 front) {
  Vec3 y = -glm::normalize(down);
  Vec3 z = front - glm::dot(front, y) * y;
  // When `front` runs along the bone nothing is left of it, so +Z stands in, then +X if the bone
  // lies along Z.
  if (glm::length(z) < 1e-4f) z = Vec3(0, 0, 1) - y.z * y;
  if (glm::length(z) < 1e-4f) z = Vec3(1, 0, 0) - y.x * y;
  z = glm::normalize(z);
  Vec3 x = glm::cross(y, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Reach reach(const Mat4& parentWorld, Vec3 rootLocal, float upperLength, float lowerLength,
            Vec3 target, Vec3 pole) {
  Vec3 root = Vec3(parentWorld * Vec4(rootLocal, 1.0f));
  Quat parentRotation = glm::normalize(glm::quat_cast(glm::mat3(parentWorld)));
  Vec3 toTarget = target - root;
  // Keeps the triangle solvable: lengths 0.31 and 0.28 allow 0.031 to 0.589, so a farther target
  // is only pointed at.
  float d = std::clamp(glm::length(toTarget), std::abs(upperLength - lowerLength) + 1e-3f,
                       upperLength + lowerLength - 1e-3f);
  Vec3 dir = glm::normalize(toTarget);
  Vec3 side = pole - root;
  // The pole must lie off the line from root to target, or no bending direction remains.
  side = glm::normalize(side - glm::dot(side, dir) * dir);
  // Law of cosines: with those lengths and d = 0.4 the cosine is about 0.72, placing the middle
  // joint 0.22 along and 0.22 aside.
  float cosA =
      (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2 * upperLength * d);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  Vec3 middle = root + upperLength * (cosA * dir + sinA * side);
  Vec3 tip = root + dir * d;
  Quat upperWorld = boneRotation(middle - root, side);
  Quat lowerWorld = boneRotation(tip - middle, side);
  return {glm::inverse(parentRotation) * upperWorld, glm::inverse(upperWorld) * lowerWorld,
          lowerWorld};
}

Quat turnTo(const GltfBuilder& b, int node, const Quat& target) {
  // Bind rotation times this turn gives `target`, the same order `sampleClip` multiplies in.
  return glm::inverse(b.nodeRotation(node)) * target;
}

Clip sampleClip(const GltfBuilder& b, const std::string& name, const std::string& wrapMode,
                float seconds, int samples, const PoseAt& pose) {
  std::vector<PoseKeys> keys;
  std::vector<float> times;
  std::set<int> turned, moved;
  // Needs at least one sample, as zero would divide by zero. A node posed at any moment gets a key
  // at every time, with its bind pose where the pose leaves it out.
  for (int i = 0; i <= samples; ++i) {
    float t = seconds * static_cast<float>(i) / static_cast<float>(samples);
    times.push_back(t);
    keys.push_back(pose(t));
    for (const auto& [node, q] : keys.back().turn) turned.insert(node);
    for (const auto& [node, v] : keys.back().move) moved.insert(node);
  }
  Clip clip{name, wrapMode, {}};
  for (int node : turned) {
    Track t{node, Track::Path::Rotation, times, {}, {}, false};
    Quat previous = b.nodeRotation(node);
    for (const PoseKeys& k : keys) {
      auto it = k.turn.find(node);
      Quat q = glm::normalize(b.nodeRotation(node) *
                              (it == k.turn.end() ? Quat(1, 0, 0, 0) : it->second));
      // q and -q are the same rotation, but blending between opposite signs would swing the long
      // way round.
      if (glm::dot(q, previous) < 0) q = -q;  // the short way from one key to the next
      t.rotations.push_back(q);
      previous = q;
    }
    clip.tracks.push_back(std::move(t));
  }
  for (int node : moved) {
    Track t{node, Track::Path::Translation, times, {}, {}, false};
    for (const PoseKeys& k : keys) {
      auto it = k.move.find(node);
      t.vectors.push_back(b.nodePosition(node) + (it == k.move.end() ? Vec3(0.0f) : it->second));
    }
    clip.tracks.push_back(std::move(t));
  }
  return clip;
}

}  // namespace assetgen
