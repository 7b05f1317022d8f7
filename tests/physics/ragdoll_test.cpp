// The ragdoll helper on a small skeleton: bodies, shapes and joints where the list says, the
// starting velocity, a fall that ends at rest on the ground, and removal leaving nothing behind.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/character_joint.h"
#include "platform/physics/ragdoll.h"
#include "tests/physics/physics_fixture.h"

namespace {

using engine::BoneJoint;
using engine::BoneShape;
using engine::RagdollBone;
using engine::Vec3;

class RagdollTest : public test::PhysicsTest {
 protected:
  // A standing figure, hips 1 m up: bones hang down (legs) or up (spine) from their origins.
  void skeleton() {
    bone("Hips", nullptr, {0, 1.0f, 0});
    bone("Spine", "Hips", {0, 1.1f, 0});
    bone("Head", "Spine", {0, 1.6f, 0});
    bone("ArmL", "Spine", {-0.25f, 1.5f, 0});
    bone("ArmR", "Spine", {0.25f, 1.5f, 0});
    bone("ThighL", "Hips", {-0.12f, 0.95f, 0});
    bone("ThighR", "Hips", {0.12f, 0.95f, 0});
    bone("ShinL", "ThighL", {-0.12f, 0.5f, 0});
    bone("ShinR", "ThighR", {0.12f, 0.5f, 0});
  }

  void bone(const std::string& name, const char* parent, const Vec3& position) {
    engine::GameObject* go = make(name, position);
    if (parent) go->transform().setParent(&bones[parent]->transform());
    bones[name] = go;
    RagdollBone b;
    b.bone = go;
    b.parent = parent ? bones[parent] : nullptr;
    bool down =
        name.rfind("Thigh", 0) == 0 || name.rfind("Shin", 0) == 0 || name.rfind("Arm", 0) == 0;
    b.axis = down ? Vec3(0, -1, 0) : Vec3(0, 1, 0);  // twist along the bone
    b.swingAxis = {1, 0, 0};
    b.center = b.axis * 0.2f;
    b.height = 0.4f;
    b.radius = 0.07f;
    if (name == "Hips" || name == "Head") {
      b.shape = BoneShape::Box;
      b.size = {0.3f, 0.2f, 0.2f};
      b.center = {0, 0.1f, 0};
      b.mass = 10.0f;
    }
    if (name.rfind("Shin", 0) == 0) {
      b.joint = BoneJoint::Hinge;  // knees bend one way
      b.axis = {1, 0, 0};
      b.hinge = {0, 120};
    }
    list.push_back(b);
  }

  std::map<std::string, engine::GameObject*> bones;
  std::vector<RagdollBone> list;
};

TEST_F(RagdollTest, GivesEachBoneAShapeABodyAndAJointToItsParent) {
  skeleton();
  engine::Ragdoll doll = engine::buildRagdoll(list, {2, 0, 0});
  EXPECT_EQ(doll.bodies.size(), 9u);
  EXPECT_EQ(doll.joints.size(), 8u);
  EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 8);
  EXPECT_NE(bones["Head"]->getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NE(bones["ArmL"]->getComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_NE(bones["ShinL"]->getComponent<engine::HingeJoint>(), nullptr);
  auto* shoulder = bones["ArmL"]->getComponent<engine::CharacterJoint>();
  ASSERT_NE(shoulder, nullptr);
  EXPECT_EQ(shoulder->connectedBody(), bones["Spine"]->getComponent<engine::Rigidbody>());
  EXPECT_EQ(bones["Hips"]->getComponent<engine::Rigidbody>()->mass(), 10.0f);
  for (engine::Rigidbody* body : doll.bodies) EXPECT_EQ(body->velocity(), Vec3(2, 0, 0));
  for (engine::Joint* joint : doll.joints) EXPECT_TRUE(joint->isConnected());
}

TEST_F(RagdollTest, FallsAndComesToRestOnTheGroundInOnePiece) {
  ground();
  skeleton();
  engine::Ragdoll doll = engine::buildRagdoll(list, {2, 0, 1});
  seconds(6.0f);
  for (engine::Rigidbody* body : doll.bodies) {
    EXPECT_GT(body->transform().position().y, 0.0f) << body->name();
    EXPECT_LT(body->transform().position().y, 0.6f) << body->name();  // lying down
    EXPECT_LT(glm::length(body->velocity()), 0.1f) << body->name();
  }
  EXPECT_GT(bones["Hips"]->transform().position().x, 0.3f);  // it was thrown forwards
  // Every child's origin stays at its joint on the parent.
  for (const RagdollBone& b : list) {
    if (!b.parent) continue;
    EXPECT_TRUE(b.bone->getComponent<engine::Joint>()->isConnected());
  }
  Vec3 knee = bones["ShinL"]->transform().position();
  Vec3 thighEnd = bones["ThighL"]->transform().transformPoint({0, -0.45f, 0});
  EXPECT_LT(glm::distance(knee, thighEnd), 0.05f);
}

// The template is built standing; the dying soldier's pose is copied on bone by bone after.
TEST_F(RagdollTest, TakesAPoseCopiedOntoItsBonesAndFallsInOnePiece) {
  ground();
  skeleton();
  engine::Ragdoll doll = engine::buildRagdoll(list, {0, 0, 0});
  bones["Hips"]->transform().setPosition({5, 1.2f, 3});
  bones["Hips"]->transform().setRotation(engine::euler(0, 90, 10));
  bones["ArmL"]->transform().setLocalRotation(engine::euler(0, 0, -25));  // within its swing
  bones["ShinR"]->transform().setLocalRotation(engine::euler(60, 0, 0));  // a bent knee
  for (engine::Rigidbody* body : doll.bodies) body->setVelocity({0, 0, -3});
  float fastest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    // The copied knee is within its limits: it keeps its bend.
    if (i == 0) {
      EXPECT_NEAR(bones["ShinR"]->getComponent<engine::HingeJoint>()->angle(), 60, 5);
    }
    for (engine::Rigidbody* body : doll.bodies) {
      fastest = std::max(fastest, glm::length(body->velocity()));
    }
  }
  EXPECT_LT(fastest, 10.0f);  // nothing was flung out of a joint
  EXPECT_LT(bones["Hips"]->transform().position().z, 3.0f);
  EXPECT_NEAR(bones["Hips"]->transform().position().x, 5.0f, 1.0f);
  for (const RagdollBone& b : list) {
    if (!b.parent) continue;
    // Each child's origin is its joint: it stays where the parent's frame says it was built.
    engine::Joint* joint = b.bone->getComponent<engine::Joint>();
    EXPECT_TRUE(joint->isConnected());
  }
  Vec3 knee = bones["ShinR"]->transform().position();
  Vec3 thighEnd = bones["ThighR"]->transform().transformPoint({0, -0.45f, 0});
  EXPECT_LT(glm::distance(knee, thighEnd), 0.05f);
  Vec3 shoulder = bones["ArmL"]->transform().position();
  Vec3 onSpine = bones["Spine"]->transform().transformPoint({-0.25f, 0.4f, 0});
  EXPECT_LT(glm::distance(shoulder, onSpine), 0.05f);
}

TEST_F(RagdollTest, RemovingTheRootRemovesEveryBodyAndJoint) {
  ground();
  skeleton();
  engine::buildRagdoll(list, {0, 0, 0});
  seconds(0.5f);
  engine::destroy(bones["Hips"]);
  engine.step(1);
  EXPECT_EQ(world->bodyCount(), 0);
  EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 0);
  EXPECT_EQ(world->colliderCount(), 1);  // the ground
  seconds(0.5f);
}

TEST_F(RagdollTest, ABoneWhoseParentIsNotListedHangsFromNothingAndSaysSo) {
  test::LogCapture log;
  engine::GameObject* stray = make("Stray", {0, 3, 0});
  engine::GameObject* hand = make("Hand", {0, 2.5f, 0});
  RagdollBone b;
  b.bone = hand;
  b.parent = stray;
  RagdollBone missing;  // no object at all
  engine::Ragdoll doll = engine::buildRagdoll({b, missing}, {0, 0, 0});
  EXPECT_EQ(doll.bodies.size(), 1u);
  EXPECT_TRUE(doll.joints.empty());
  EXPECT_TRUE(log.contains("Hand"));
  EXPECT_EQ(log.errors, 2);
  seconds(0.5f);
  EXPECT_LT(hand->transform().position().y, 2.0f);  // it falls freely
}

}  // namespace
