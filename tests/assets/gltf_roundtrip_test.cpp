// A hand-built glTF file through the importer: axes, winding, skin, material and clip survive.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animation.h"
#include "platform/assets/model_import.h"
#include "platform/assets/model_prefab.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/assets/gltf_fixture.h"

using namespace engine;
using test::Tiny;

namespace {

// glTF's right-handed point as the engine sees it.
Vec3 mirrored(Vec3 p) {
  return {-p.x, p.y, p.z};
}

// Where a point of Bone2's space is, in glTF axes, with Bone2 turned `degrees` about Z and
// Bone1 raised by `lift`.
Vec3 gltfWorld(Vec3 local, float degrees, float lift) {
  Mat4 m = glm::translate(Mat4(1), {Tiny::kArmatureX, 0, 0}) *
           glm::rotate(Mat4(1), glm::radians(Tiny::kArmatureYawDeg), {0, 1, 0}) *
           glm::translate(Mat4(1), {0, lift, 0}) * glm::translate(Mat4(1), {0, Tiny::kBone2Y, 0}) *
           glm::rotate(Mat4(1), glm::radians(degrees), {0, 0, 1});
  return Vec3(m * Vec4(local, 1));
}

const Vec3 kTip{0, Tiny::kTipY, Tiny::kTipZ};

struct Written {
  std::string glb, gltf;
};

Written writeBoth() {
  std::string dir = test::scratchDir();
  tinygltf::Model m = test::tinySkinnedModel();
  return {test::writeGlb(m, dir + "/tiny.glb"), test::writeGltf(m, dir + "/tiny.gltf", false)};
}

}  // namespace

TEST(GltfRoundTrip, BothFormsReadIntoTheSameModel) {
  Written w = writeBoth();
  for (const std::string& path : {w.glb, w.gltf}) {
    SCOPED_TRACE(path);
    ModelImport in = importModel(path);
    ASSERT_NE(in.model, nullptr) << in.error;
    EXPECT_TRUE(in.warning.empty()) << in.warning;
    const Model& m = *in.model;
    ASSERT_NE(m.findNode("Armature/Bone1/Bone2/Tip"), nullptr);
    ASSERT_NE(m.findNode("Armature/Strip"), nullptr);
    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints.size(), 2u);
    // Materials: the linear factor shown as its display colour, the picture decoded.
    ASSERT_EQ(m.materials.size(), 1u);
    const ModelMaterial& mat = m.materials[0];
    EXPECT_NEAR(mat.baseColor.r, 0.7354f, 2e-3f);
    EXPECT_NEAR(mat.baseColor.g, 0.5f, 2e-3f);
    EXPECT_EQ(mat.alphaMode, ModelAlphaMode::Mask);
    EXPECT_NEAR(mat.alphaCutoff, 0.3f, 1e-6f);
    EXPECT_TRUE(mat.doubleSided);
    ASSERT_EQ(mat.baseColorImage, 0);
    EXPECT_EQ(m.images[0].width, 4);
    EXPECT_EQ(m.images[0].pixels[0], 255);  // the first pixel of the checker is red
    ASSERT_EQ(m.clips.size(), 1u);
    EXPECT_EQ(m.clips[0]->name(), "wave");
    EXPECT_FLOAT_EQ(m.clips[0]->length(), 1.0f);
  }
}

TEST(GltfRoundTrip, MirrorsIntoEngineAxesKeepingFacesOutward) {
  ModelImport in = importModel(writeBoth().glb);
  ASSERT_NE(in.model, nullptr) << in.error;
  const ModelPrimitive& p = in.model->meshes[0].primitives[0];
  ASSERT_EQ(p.indices.size(), 6u);
  // The quad spans x 0..0.2 in the file: -0.2..0 here.
  EXPECT_FLOAT_EQ(p.positions[1].x, -0.2f);
  // Front faces wind clockwise in the engine: cross(b - a, c - a) is the front normal.
  for (std::size_t t = 0; t < 6; t += 3) {
    Vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
         c = p.positions[p.indices[t + 2]];
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    EXPECT_NEAR(glm::dot(n, p.normals[p.indices[t]]), 1.0f, 1e-5f);
  }
  // v runs up the picture in the engine.
  EXPECT_FLOAT_EQ(p.uvs[0].y, 0.0f);
  EXPECT_FLOAT_EQ(p.uvs[3].y, 1.0f);
  EXPECT_EQ(p.joints[2][0], 1);
  EXPECT_FLOAT_EQ(p.weights[2][0], 1.0f);
}

TEST(GltfRoundTrip, InstanceStandsWhereTheFileSaysAndSkinsToItsBones) {
  Engine e;
  ModelImport in = importModel(writeBoth().gltf);
  ASSERT_NE(in.model, nullptr) << in.error;
  GameObject* root = e.instantiate(modelPrefab(in.model, "tiny"));
  Transform* tip = root->transform().find("Armature/Bone1/Bone2/Tip");
  ASSERT_NE(tip, nullptr);
  Vec3 expected = mirrored(gltfWorld(kTip, 0, 0));
  EXPECT_NEAR(glm::distance(tip->position(), expected), 0.0f, 1e-5f);
  auto* skin =
      root->transform().find("Armature/Strip")->gameObject().getComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->bones.size(), 2u);
  EXPECT_EQ(skin->bones[1].get(), &root->transform().find("Armature/Bone1/Bone2")->gameObject());
  EXPECT_EQ(skin->rootBone.get(), skin->bones[0].get());
  ASSERT_EQ(skin->materials.size(), 1u);
  EXPECT_EQ(skin->materials[0]->blendMode, BlendMode::Mask);
  EXPECT_TRUE(skin->materials[0]->doubleSided);
  ASSERT_NE(skin->materials[0]->mainTexture, nullptr);
  EXPECT_TRUE(skin->materials[0]->mainTexture->mipmaps);
  // Bone world times bind pose carries the strip's top corner to where Bone2 has it.
  std::vector<Mat4> joints;
  skin->computeJointMatrices(joints);
  Vec3 corner = skin->sharedMesh->positions[2];
  Vec3 file = gltfWorld({0.2f, 2.0f - Tiny::kBone2Y, 0}, 0, 0);
  EXPECT_NEAR(glm::distance(Vec3(joints[1] * Vec4(corner, 1)), mirrored(file)), 0.0f, 1e-4f);
}

TEST(GltfRoundTrip, ClipPlaysLinearStepAndCubicKeys) {
  Engine e;
  ModelImport in = importModel(writeBoth().glb);
  ASSERT_NE(in.model, nullptr) << in.error;
  GameObject* root = e.instantiate(modelPrefab(in.model, "tiny"));
  auto* animation = root->getComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  animation->playAutomatically = false;
  Transform* bone2 = root->transform().find("Armature/Bone1/Bone2");
  Transform* tip = bone2->find("Tip");
  animation->play("wave");
  (*animation)["wave"]->time = 0.5f;
  animation->sample();
  // Half way: Bone2 turned 45 degrees, Bone1 stepped up to its middle key, and the cubic scale
  // with an out-tangent of 4 at 2 (a linear key would give 1.5).
  EXPECT_NEAR(bone2->localScale().x, 2.0f, 1e-3f);
  Vec3 expected = mirrored(gltfWorld(kTip * 2.0f, 45, 0.2f));
  EXPECT_NEAR(glm::distance(tip->position(), expected), 0.0f, 2e-3f);
  // Just before the step key the lift still holds the first key's value.
  animation->stop();
  animation->play("wave");
  (*animation)["wave"]->time = 0.49f;
  animation->sample();
  EXPECT_NEAR(bone2->parent()->localPosition().y, 0.0f, 1e-6f);
}
