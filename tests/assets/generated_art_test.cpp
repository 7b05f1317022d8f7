// The game's own generated art imports whole: names, bones, clips and poses the game relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/assets/model_cache.h"
#include "platform/assets/model_prefab.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

const char* kSoldier = "models/soldier.glb";

// The soldier in a scene of its own, on the virtual clock at 1/100 s a frame.
struct SoldierScene {
  Engine e{EngineConfig{0.01, false}};
  GameObject* root = instantiateModel(e, kSoldier, Vec3(0), Quat(1, 0, 0, 0));
  Animation* animation = root ? root->getComponent<Animation>() : nullptr;

  GameObject* bone(std::string_view path) const {
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  Vec3 at(std::string_view path) const { return bone(path)->transform().position(); }
  // Starts a clip alone at full weight and shows its pose at `seconds`.
  void pose(const char* clip, float seconds) {
    animation->stop();
    animation->play(clip);
    (*animation)[clip]->time = seconds;
    animation->sample();
  }
};

constexpr const char* kRightArm = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";
constexpr const char* kRightFoot = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";
constexpr const char* kLeftFoot = "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot";

}  // namespace

TEST(GeneratedArt, SoldierHasTheNamedSkeletonBoundToItsSkin) {
  test::LogCapture log;
  SoldierScene s;
  ASSERT_NE(s.root, nullptr);
  EXPECT_FALSE(ModelCache::shared().failed(kSoldier)) << (log.lines.empty() ? "" : log.lines[0]);
  for (const char* path :
       {"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck",
        "Hips/Spine/Chest/Neck/Head", "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand",
        kRightArm, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", kRightFoot, "Body"}) {
    EXPECT_NE(s.bone(path), nullptr) << path;
  }
  GameObject* muzzle = s.bone(std::string(kRightArm) + "/Rifle/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  // The rifle points ahead of the soldier (+Z) and the muzzle is in front of his chest.
  EXPECT_GT(muzzle->transform().position().z, 0.5f);

  auto* skin = s.bone("Body")->getComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->bones.size(), 17u);
  EXPECT_EQ(skin->bindposes.size(), 17u);
  for (const auto& b : skin->bones) EXPECT_NE(b.get(), nullptr);
  EXPECT_EQ(skin->rootBone.get(), s.bone("Hips"));
  EXPECT_GE(skin->sharedMesh->triangleCount() + s.bone(std::string(kRightArm) + "/Rifle")
                                                    ->getComponent<MeshFilter>()
                                                    ->mesh->triangleCount(),
            1000);
  EXPECT_LE(skin->sharedMesh->triangleCount(), 3000);
  // At bind every bone times its bind pose is the identity (the mesh sits where it was made).
  std::vector<Mat4> joints;
  skin->computeJointMatrices(joints);
  for (const Mat4& m : joints) {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
    }
  }
  // He stands on the ground and is about 1.8 m tall; his right hand is on his right (+X).
  EXPECT_NEAR(skin->sharedMesh->bounds().min().y, 0.0f, 0.03f);
  EXPECT_NEAR(skin->sharedMesh->bounds().max().y, 1.8f, 0.1f);
  EXPECT_GT(s.at("Hips/Spine/Chest/RightUpperArm").x, 0.1f);
  EXPECT_GT(s.at(kRightFoot).x, 0.05f);
}

TEST(GeneratedArt, SoldierClipsHaveTheirNamesLengthsAndLoops) {
  SoldierScene s;
  ASSERT_NE(s.animation, nullptr);
  struct Expect {
    const char* name;
    float length;
    WrapMode wrap;
  };
  for (const Expect& x :
       {Expect{"idle", 3.0f, WrapMode::Loop}, Expect{"walk", 1.1f, WrapMode::Loop},
        Expect{"run", 0.7f, WrapMode::Loop}, Expect{"shoot", 1.0f, WrapMode::Once}}) {
    const AnimationClip* clip = s.animation->getClip(x.name);
    ASSERT_NE(clip, nullptr) << x.name;
    EXPECT_NEAR(clip->length(), x.length, 1e-4f) << x.name;
    EXPECT_EQ(clip->wrapMode(), x.wrap) << x.name;
  }
  EXPECT_EQ(s.animation->clipCount(), 4);
  EXPECT_EQ(s.animation->clip()->name(), "idle");  // the default: what a soldier does first
  EXPECT_TRUE(s.animation->isPlaying("idle"));
}

TEST(GeneratedArt, SoldierWalkAndShootMoveTheBonesTheyShould) {
  SoldierScene s;
  ASSERT_NE(s.animation, nullptr);
  Vec3 headAtBind = s.at("Hips/Spine/Chest/Neck/Head");
  Vec3 muzzleAtBind = s.at(std::string(kRightArm) + "/Rifle/Muzzle");
  // A quarter into the stride the right leg swings forward, three quarters in the left one.
  s.pose("walk", 1.1f * 0.25f);
  EXPECT_GT(s.at(kRightFoot).z - s.at(kLeftFoot).z, 0.25f);
  s.pose("walk", 1.1f * 0.75f);
  EXPECT_GT(s.at(kLeftFoot).z - s.at(kRightFoot).z, 0.25f);
  EXPECT_LT(glm::distance(s.at("Hips/Spine/Chest/Neck/Head"), headAtBind), 0.1f);
  // Running leans forward and lifts the knees higher than walking.
  s.pose("run", 0.7f * 0.25f);
  EXPECT_GT(s.at(kRightFoot).z - s.at(kLeftFoot).z, 0.4f);
  // Shooting brings the rifle up to the shoulder, still pointing ahead.
  s.pose("shoot", 0.9f);
  Vec3 muzzle = s.at(std::string(kRightArm) + "/Rifle/Muzzle");
  EXPECT_GT(muzzle.y - muzzleAtBind.y, 0.2f);
  EXPECT_GT(muzzle.z, 0.6f);
  Vec3 ahead = s.bone(std::string(kRightArm) + "/Rifle")->transform().forward();
  EXPECT_GT(ahead.z, 0.95f);
}

TEST(GeneratedArt, ViewModelsHoldTheirGunWithMuzzleAndClips) {
  Engine e;
  for (const char* name : {"pistol", "assault_rifle", "shotgun", "sniper_rifle", "hands"}) {
    std::string file = std::string("models/") + name + ".glb";
    GameObject* root = instantiateModel(e, file, Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_FALSE(ModelCache::shared().failed(file)) << file;
    Transform* muzzle = root->transform().find("Rig/Weapon/Muzzle");
    ASSERT_NE(muzzle, nullptr) << name;
    for (const char* hand :
         {"Rig/Weapon/RightForearm/RightHand", "Rig/Weapon/LeftForearm/LeftHand"}) {
      EXPECT_NE(root->transform().find(hand), nullptr) << name << " " << hand;
    }
    // Under a camera at the origin the gun shows low and to the right, the muzzle ahead.
    Vec3 grip = root->transform().find("Rig/Weapon")->position();
    EXPECT_GT(grip.x, 0.05f) << name;
    EXPECT_LT(grip.y, -0.05f) << name;
    EXPECT_GT(muzzle->position().z, grip.z) << name;
    auto* animation = root->getComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    bool pistolStyle = std::string(name) == "pistol" || std::string(name) == "hands";
    for (const char* clip : {"Fire", "Reload", "Ready", "Neutral",
                             pistolStyle ? "PistolSprinting" : "RifleSprinting"}) {
      EXPECT_NE(animation->getClip(clip), nullptr) << name << " " << clip;
    }
    EXPECT_NE(root->transform().find("Arms")->gameObject().getComponent<SkinnedMeshRenderer>(),
              nullptr);
  }
  // Four guns a player tells apart: their lengths differ by a hand's width at least.
  auto length = [&](const char* name) {
    GameObject* root =
        instantiateModel(e, std::string("models/") + name + ".glb", Vec3(0), Quat(1, 0, 0, 0));
    return root->transform().find("Rig/Weapon/Muzzle")->localPosition().z;
  };
  EXPECT_LT(length("pistol") + 0.3f, length("assault_rifle"));
  EXPECT_LT(length("assault_rifle") + 0.08f, length("shotgun"));
  EXPECT_LT(length("shotgun") + 0.08f, length("sniper_rifle"));
}

TEST(GeneratedArt, PropsStandOnTheGround) {
  Engine e;
  for (const char* name : {"crate", "barrel", "sandbags", "medkit", "ammo_box", "rock", "tree"}) {
    std::string file = std::string("models/") + name + ".glb";
    ModelPtr model = loadModel(file);
    ASSERT_FALSE(model->placeholder) << file;
    GameObject* root = instantiateModel(e, file, Vec3(0), Quat(1, 0, 0, 0));
    auto renderers = root->getComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(renderers.empty()) << name;
    float lowest = 1e9f;
    for (MeshRenderer* r : renderers) {
      lowest = std::min(lowest, r->mesh()->bounds().min().y);
      ASSERT_NE(r->sharedMaterial, nullptr);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.02f) << name;
  }
}

TEST(GeneratedArt, CrossFadeToWalkPlaysOverFrames) {
  SoldierScene s;
  ASSERT_NE(s.animation, nullptr);
  s.animation->setWrapMode(WrapMode::Loop);
  s.animation->crossFade("walk", 0.3f);
  s.e.step(2);
  float before = s.at(kRightFoot).z - s.at(kLeftFoot).z;
  s.e.step(40);  // 0.4 s more: the fade is over and the stride has moved on
  float after = s.at(kRightFoot).z - s.at(kLeftFoot).z;
  EXPECT_GT(std::abs(after - before), 0.1f);
  EXPECT_TRUE(s.animation->isPlaying("walk"));
  EXPECT_FALSE(s.animation->isPlaying("idle"));
}

TEST(GeneratedArt, InstancesShareOneReadingOfTheFile) {
  Engine e;
  ModelCache::shared().clear();
  GameObject* a = instantiateModel(e, kSoldier, Vec3(0), Quat(1, 0, 0, 0));
  GameObject* b = instantiateModel(e, kSoldier, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(ModelCache::shared().size(), 1u);
  auto* skinA = a->transform().find("Body")->gameObject().getComponent<SkinnedMeshRenderer>();
  auto* skinB = b->transform().find("Body")->gameObject().getComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(skinA->sharedMesh, skinB->sharedMesh);
  EXPECT_EQ(skinA->materials, skinB->materials);
  EXPECT_EQ(a->getComponent<Animation>()->getClip("walk"),
            b->getComponent<Animation>()->getClip("walk"));
  // Each has its own bones, though.
  EXPECT_NE(skinA->bones[0].get(), skinB->bones[0].get());
}
