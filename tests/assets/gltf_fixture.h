// Test support: small glTF files built in code, written as .glb or as .gltf with files beside it.
#pragma once

#include <tiny_gltf.h>

#include <string>

namespace test {

// Numbers of the tiny model, in glTF's own axes (right-handed; the importer mirrors X).
struct Tiny {
  static constexpr float kArmatureX = 0.5f;  // the armature's translation
  static constexpr float kArmatureYawDeg = 30.0f;
  static constexpr float kBone2Y = 1.0f;  // Bone2 above Bone1
  static constexpr float kTipY = 0.5f, kTipZ = 0.25f;
};

// Nodes "Armature" > "Bone1" > "Bone2" > "Tip", and "Strip": a skinned quad on both bones with a
// masked, double-sided, textured material (a 4x4 picture "checker"). One clip, "wave": Bone2
// turns 90 degrees about Z over 1 s (LINEAR), Bone1 steps up 0.2 at 0.5 s and 1 s (STEP), Bone2
// grows from 1 to 2 with an out-tangent of 4 (CUBICSPLINE).
tinygltf::Model tinySkinnedModel();

// Appends raw data as a new buffer view (on buffer 0); returns its index.
int addView(tinygltf::Model& m, const void* data, std::size_t size);
// Appends an accessor over a new view of the data.
int addAccessor(tinygltf::Model& m, const void* data, std::size_t size, int componentType, int type,
                std::size_t count);

// Writes the model; returns the path. A .gltf is written with its buffer and pictures in
// separate files beside it unless `embed`.
std::string writeGlb(const tinygltf::Model& m, const std::string& path);
std::string writeGltf(const tinygltf::Model& m, const std::string& path, bool embed);

// A fresh empty folder for this test.
std::string scratchDir();

}  // namespace test
