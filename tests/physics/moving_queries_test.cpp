// Queries see moving colliders where they are after every move, without a rebuild: walking
// controllers, falling bodies, colliders moved by hand, and controllers switched off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using MovingQueries = test::PhysicsTest;

constexpr int kSoldierLayer = 13;

TEST_F(MovingQueries, RaysFindWalkingControllersAfterEveryMove) {
  ground();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-20.0f, 20.0f), turn(0.0f, 6.2831853f);
  struct Walker {
    engine::CharacterController* controller;
    Vec3 heading;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* go = make("Soldier", {across(rng), 1.0f, across(rng)}, kSoldierLayer);
    auto* c = go->addComponent<engine::CharacterController>();
    c->setRadius(0.4f);
    c->setHeight(1.8f);
    float a = turn(rng);
    walkers.push_back({c, {std::cos(a), 0, std::sin(a)}});
  }
  for (int step = 0; step < 150; ++step) {
    for (Walker& w : walkers) {
      // Quick and sometimes long strides, so leaves leave their margins often.
      float stride = step % 10 == 0 ? 0.6f : 0.08f;
      w.controller->move(w.heading * stride + Vec3(0, -0.05f, 0));
      if (step % 40 == 39) w.heading = -w.heading;
    }
    if (step % 3 == 0) steps(1);
    for (Walker& w : walkers) {
      Vec3 top = w.controller->transform().position() + Vec3(0, 0.9f, 0);
      RaycastHit hit;
      ASSERT_TRUE(Physics::raycast(top + Vec3(0, 5, 0), {0, -1, 0}, hit, 10.0f, 1 << kSoldierLayer))
          << "step " << step;
      EXPECT_EQ(hit.collider, w.controller);
      EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    }
  }
}

TEST_F(MovingQueries, RaysFindAFallingBodyAndWhatRidesOnItAtEveryStep) {
  engine::Rigidbody* ball = floatingSphere("Ball", {0, 50, 0}, 0.5f);
  engine::GameObject* shield = box("Shield", {3, 50, 0}, {1, 0.2f, 1});
  shield->transform().setParent(&ball->transform());
  steps(1);  // parenting is seen at the next step
  ball->setUseGravity(true);
  for (int i = 0; i < 60; ++i) {
    steps(1);
    Vec3 p = ball->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(p + Vec3(-10, 0, 0), {1, 0, 0}, hit, 20.0f)) << "step " << i;
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::raycast(p + Vec3(3, 10, 0), {0, -1, 0}, hit, 20.0f)) << "step " << i;
    EXPECT_EQ(hit.gameObject, shield);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);
  }
}

TEST_F(MovingQueries, AColliderMovedByHandIsFoundOnlyWhereItIsNow) {
  engine::GameObject* crate = box("Crate", {0, 0, 5}, {1, 1, 1});
  box("Wall", {30, 0, 5}, {1, 1, 1});
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  crate->transform().setPosition({10, 0, 5});
  Physics::syncTransforms();
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
  ASSERT_TRUE(Physics::raycast({10, 0, 0}, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject, crate);
  // Once moving, it keeps being followed, and the colliders that never moved still are found.
  for (int i = 1; i <= 5; ++i) {
    crate->transform().setPosition({10.0f + i, 0, 5});
    steps(1);
    ASSERT_TRUE(Physics::raycast({10.0f + i, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject, crate);
  }
  ASSERT_TRUE(Physics::raycast({30, 0, 0}, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST_F(MovingQueries, AControllerSwitchedOffIsNotFoundAndIsFoundAgainWhenBack) {
  ground();
  engine::GameObject* go = make("Soldier", {0, 1, 0}, kSoldierLayer);
  auto* c = go->addComponent<engine::CharacterController>();
  auto rayDown = [&] {
    return Physics::raycast(go->transform().position() + Vec3(0, 5, 0), {0, -1, 0}, 10.0f,
                            1 << kSoldierLayer);
  };
  EXPECT_TRUE(rayDown());
  c->setEnabled(false);
  EXPECT_FALSE(rayDown());
  go->transform().setPosition({4, 1, 0});
  c->setEnabled(true);
  EXPECT_TRUE(rayDown());
  c->move({3, 0, 0});
  EXPECT_TRUE(rayDown());
  EXPECT_FALSE(Physics::raycast({4, 6, 0}, {0, -1, 0}, 10.0f, 1 << kSoldierLayer));
}

struct StrideCase {
  float stride;  // metres in one move towards a wall whose face is 1.5 m ahead
};

class LongStrides : public test::PhysicsTest, public ::testing::WithParamInterface<StrideCase> {};

// A move gathers what it may touch once; a long one must still meet a wall near its end.
TEST_P(LongStrides, StopAtTheWall) {
  ground();
  box("Wall", {0, 1.5f, 2.0f}, {6, 3, 1});
  engine::GameObject* go = make("Soldier", {0, 1.0f, 0});
  auto* c = go->addComponent<engine::CharacterController>();
  c->setRadius(0.4f);
  c->setHeight(1.8f);
  c->move({0, -0.2f, 0});  // onto the ground
  std::uint32_t flags = c->move({0, 0, GetParam().stride});
  EXPECT_TRUE(flags & engine::kCollisionSides);
  float front = go->transform().position().z + 0.4f;
  EXPECT_LE(front, 1.5f);
  EXPECT_GT(front, 1.3f);
}

INSTANTIATE_TEST_SUITE_P(MovingQueries, LongStrides,
                         ::testing::Values(StrideCase{1.2f}, StrideCase{2.0f}, StrideCase{8.0f}));

}  // namespace
