// Joints: hinges and character joints keep their limits, chains come to rest within them, and
// the constraints go and come back with the bodies they hold, safely.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/character_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace {

using engine::CharacterJoint;
using engine::HingeJoint;
using engine::Quat;
using engine::Vec3;
using test::PhysicsTest;
using Joints = PhysicsTest;

float degrees(float radians) {
  return radians * engine::mathf::kRad2Deg;
}

// The turn of `q` about the unit axis `axis` (its twist), degrees, -180..180.
float twistAbout(const Quat& q, const Vec3& axis) {
  float along = glm::dot(Vec3(q.x, q.y, q.z), axis);
  float t = degrees(2.0f * std::atan2(along, q.w));
  return t > 180.0f ? t - 360.0f : (t < -180.0f ? t + 360.0f : t);
}

// How far `q` turns `axis` away from itself (its swing), degrees.
float swingOf(const Quat& q, const Vec3& axis) {
  return degrees(std::acos(std::clamp(glm::dot(q * axis, axis), -1.0f, 1.0f)));
}

// A bar 1 m long along X, hinged to the world at its left end about Z, held level at first.
struct HingeCase {
  float min, max;  // limits, degrees
  float restsAt;   // the angle it comes to rest at
};

class HingeLimits : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeLimits, TheBarComesToRestAtTheLimitGravityPushesItTo) {
  engine::Rigidbody* bar = dynamicBox("Bar", {0.5f, 5, 0}, {1, 0.1f, 0.1f});
  bar->setAngularDrag(2.0f);  // settles within the test
  auto* hinge = bar->gameObject().addComponent<HingeJoint>();
  hinge->setAnchor({-0.5f, 0, 0});
  hinge->setAxis({0, 0, 1});
  hinge->setLimits({GetParam().min, GetParam().max});
  hinge->setUseLimits(true);
  ASSERT_TRUE(hinge->isConnected());
  float lowest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    lowest = std::min(lowest, hinge->angle());
  }
  Vec3 along = bar->transform().right();
  float tilt = degrees(std::atan2(along.y, along.x));  // the right end falls: negative
  EXPECT_NEAR(tilt, GetParam().restsAt, 2.0f);
  EXPECT_NEAR(hinge->angle(), GetParam().restsAt, 2.0f);
  EXPECT_GE(lowest, GetParam().min - 5.0f);  // past the limit by a step's turn at most
  // The left end stays on the hinge.
  Vec3 pivot = bar->transform().transformPoint({-0.5f, 0, 0});
  EXPECT_LT(glm::distance(pivot, Vec3(0, 5, 0)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Joints, HingeLimits,
                         ::testing::Values(HingeCase{-30, 30, -30}, HingeCase{-60, 20, -60},
                                           HingeCase{-70, -10, -70}));

TEST_F(Joints, WithoutLimitsAHingedBarSwingsDown) {
  engine::Rigidbody* bar = dynamicBox("Bar", {0.5f, 5, 0}, {1, 0.1f, 0.1f});
  auto* hinge = bar->gameObject().addComponent<HingeJoint>();
  hinge->setAnchor({-0.5f, 0, 0});
  hinge->setAxis({0, 0, 1});
  float lowest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    lowest = std::min(lowest, hinge->angle());
  }
  EXPECT_LT(lowest, -80.0f);
}

TEST_F(Joints, AHingeBetweenTwoBodiesKeepsTheirAnchorsTogetherAndItsLimits) {
  engine::Rigidbody* frame = floatingSphere("Frame", {0, 2, 0}, 0.3f);
  frame->setMass(50.0f);
  engine::Rigidbody* door = floatingSphere("Door", {1, 2, 0}, 0.3f);
  auto* hinge = door->gameObject().addComponent<HingeJoint>();
  hinge->setConnectedBody(frame);
  hinge->setAnchor({-1, 0, 0});  // at the frame's centre
  hinge->setAxis({0, 1, 0});
  hinge->setLimits({-20, 45});
  hinge->setUseLimits(true);
  door->setVelocity({0, 0, -2});  // about +Y around the frame, 2 rad/s
  float highest = 0.0f, lowest = 0.0f, widest = 0.0f, gap = 0.0f;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    highest = std::max(highest, hinge->angle());
    lowest = std::min(lowest, hinge->angle());
    Vec3 onDoor = door->transform().transformPoint({-1, 0, 0});
    gap = glm::distance(onDoor, frame->transform().position());
    widest = std::max(widest, gap);
  }
  EXPECT_LT(widest, 0.05f);  // the blow on the limit parts them a little for a moment
  EXPECT_LT(gap, 0.005f);
  EXPECT_LE(highest, 48.0f);
  EXPECT_GE(lowest, -23.0f);
  EXPECT_GT(highest, 35.0f);  // it was spun into its upper limit
}

// A character joint holding a floating bar to the world, twisted hard one way and the other:
// the twist stops at the limit on each side, wherever the range lies.
TEST_F(Joints, CharacterJointTwistStaysBetweenItsLowAndHighLimits) {
  engine::Rigidbody* bar = floatingSphere("Arm", {0, 2, 0}, 0.2f);
  bar->setAngularDrag(0.0f);
  auto* joint = bar->gameObject().addComponent<CharacterJoint>();
  joint->setAxis({1, 0, 0});
  joint->setTwistLimits(-10, 50);
  for (float spin : {4.0f, -4.0f}) {  // about 5 degrees a step
    bar->setAngularVelocity({spin, 0, 0});
    float highest = -180.0f, lowest = 180.0f;
    for (int i = 0; i < 60; ++i) {
      steps(1);
      float twist = twistAbout(bar->transform().rotation(), {1, 0, 0});
      highest = std::max(highest, twist);
      lowest = std::min(lowest, twist);
    }
    EXPECT_LE(highest, 55.0f) << "spin " << spin;
    EXPECT_GE(lowest, -15.0f) << "spin " << spin;
    // It was spun into the limit on that side.
    EXPECT_TRUE(spin > 0 ? highest > 40.0f : lowest < -5.0f) << highest << " " << lowest;
  }
}

// Links 0.5 m long along X, each hung from the one before at its left end.
class Chain : public PhysicsTest {
 protected:
  void build(int links, float height, bool fromTheWorld) {
    for (int i = 0; i < links; ++i) {
      engine::GameObject* go = make("Link" + std::to_string(i), {0.25f + 0.5f * i, height, 0});
      auto* body = go->addComponent<engine::Rigidbody>();
      body->setAngularDrag(0.5f);
      auto* c = go->addComponent<engine::CapsuleCollider>();
      c->setDirection(0);
      c->setRadius(0.08f);
      c->setHeight(0.5f);
      bodies.push_back(body);
      if (i == 0 && !fromTheWorld) {
        joints.push_back(nullptr);
        continue;
      }
      auto* joint = go->addComponent<CharacterJoint>();
      joint->setAnchor({-0.25f, 0, 0});
      joint->setAxis({1, 0, 0});
      joint->setTwistLimits(-10, 10);
      joint->setSwing1Limit(20);
      joint->setSwing2Limit(20);
      if (i > 0) joint->setConnectedBody(bodies[i - 1]);
      joints.push_back(joint);
    }
  }
  int constraints() { return world->bulletWorld()->getNumConstraints(); }
  // Distance between a link's left end and the right end of the link before it.
  float gap(int i) {
    Vec3 left = bodies[i]->transform().transformPoint({-0.25f, 0, 0});
    Vec3 right = bodies[i - 1]->transform().transformPoint({0.25f, 0, 0});
    return glm::distance(left, right);
  }

  std::vector<engine::Rigidbody*> bodies;
  std::vector<CharacterJoint*> joints;
};

TEST_F(Chain, DrapedOverABoxComesToRestWithinItsLimits) {
  ground();
  box("Block", {1.5f, 0.25f, 0}, {0.6f, 0.5f, 2});
  build(6, 1.2f, false);
  bodies[2]->setVelocity({0, -2, 0});
  seconds(8.0f);
  for (engine::Rigidbody* b : bodies) {
    EXPECT_LT(glm::length(b->velocity()), 0.05f) << b->name();
    EXPECT_GT(b->transform().position().y, 0.0f) << b->name();
  }
  bool bent = false;
  for (int i = 1; i < 6; ++i) {
    Quat relative =
        glm::inverse(bodies[i - 1]->transform().rotation()) * bodies[i]->transform().rotation();
    float swing = swingOf(relative, {1, 0, 0});
    EXPECT_LE(swing, 25.0f) << "joint " << i;
    EXPECT_LE(std::fabs(twistAbout(relative, {1, 0, 0})), 15.0f) << "joint " << i;
    EXPECT_LT(gap(i), 0.02f) << "joint " << i;
    bent = bent || swing > 10.0f;
  }
  EXPECT_TRUE(bent);  // the ends hang down off the block
}

TEST_F(Chain, DestroyingALinkInTheMiddleTakesItsJointsAwayAndTheRestHolds) {
  build(5, 5.0f, true);
  seconds(0.5f);
  ASSERT_EQ(constraints(), 5);
  engine::destroy(&bodies[2]->gameObject());
  engine.step(1);  // the destroy takes effect at the end of the frame
  EXPECT_EQ(engine::find("Link2"), nullptr);
  EXPECT_TRUE(joints[0]->isConnected());
  EXPECT_TRUE(joints[1]->isConnected());
  EXPECT_FALSE(joints[3]->isConnected());  // its body is gone
  EXPECT_TRUE(joints[4]->isConnected());
  EXPECT_EQ(joints[3]->connectedBody(), nullptr);
  EXPECT_EQ(constraints(), 3);
  float before = bodies[3]->transform().position().y;
  seconds(1.0f);
  EXPECT_LT(bodies[3]->transform().position().y, before - 1.0f);  // the loose end falls
  EXPECT_LT(gap(1), 0.03f);
  EXPECT_LT(gap(4), 0.03f);
  // Destroying what is left, joint objects first, leaves nothing behind.
  for (int i : {3, 4, 0, 1}) engine::destroy(&bodies[i]->gameObject());
  engine.step(1);
  EXPECT_EQ(constraints(), 0);
  EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(Chain, ABodySwitchedOffLetsGoAndHoldsAgainWhenBack) {
  build(4, 5.0f, true);
  seconds(0.2f);
  bodies[1]->setEnabled(false);
  EXPECT_FALSE(joints[1]->isConnected());  // its own body is off
  EXPECT_FALSE(joints[2]->isConnected());  // it held the body that is off
  EXPECT_TRUE(joints[3]->isConnected());
  EXPECT_EQ(constraints(), 2);
  bodies[1]->setEnabled(true);
  EXPECT_TRUE(joints[1]->isConnected());
  EXPECT_TRUE(joints[2]->isConnected());
  EXPECT_EQ(constraints(), 4);
  seconds(1.0f);
  for (int i = 1; i < 4; ++i) EXPECT_LT(gap(i), 0.03f) << "joint " << i;
}

TEST_F(Chain, ARebuiltBodyKeepsItsJoints) {
  build(3, 5.0f, true);
  seconds(0.2f);
  bodies[1]->setMass(3.0f);  // Bullet's body is made anew
  bodies[1]->gameObject().addComponent<engine::SphereCollider>()->setRadius(0.1f);
  EXPECT_TRUE(joints[1]->isConnected());
  EXPECT_TRUE(joints[2]->isConnected());
  seconds(1.0f);
  EXPECT_LT(gap(1), 0.03f);
  EXPECT_LT(gap(2), 0.03f);
}

TEST_F(Chain, AJointOnAnObjectWithoutABodySaysSoAndHoldsNothing) {
  test::LogCapture log;
  engine::GameObject* go = make("Loose", {0, 1, 0});
  auto* joint = go->addComponent<engine::FixedJoint>();
  EXPECT_FALSE(joint->isConnected());
  EXPECT_TRUE(log.contains("Loose"));
  // A body added later is held at once.
  go->addComponent<engine::Rigidbody>();
  EXPECT_TRUE(joint->isConnected());
  seconds(1.0f);
  EXPECT_NEAR(go->transform().position().y, 1.0f, 0.01f);  // fixed to the world
}

}  // namespace
