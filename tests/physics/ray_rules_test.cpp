// The query rules at their edges: rays that start inside, on or just off a collider, and rays
// that only touch one. A "Backstop" wall stands behind each target to show what a ray hits once
// it passes the target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

enum class Target { Box, Sphere, Capsule };

struct RayCase {
  const char* name;
  Target target;  // centred at the origin: box 2 x 2 x 2, sphere radius 1, capsule 0.5 x 3 on Y
  Vec3 origin;
  Vec3 direction;
  const char* expected;  // the object hit, or "" for nothing
  float distance;        // when the target is hit
};

class RayRules : public test::PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void build(Target target) {
    engine::GameObject* go = make("Target", {0, 0, 0});
    switch (target) {
      case Target::Box:
        go->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
        break;
      case Target::Sphere:
        go->addComponent<engine::SphereCollider>()->setRadius(1.0f);
        break;
      case Target::Capsule: {
        auto* capsule = go->addComponent<engine::CapsuleCollider>();
        capsule->setRadius(0.5f);
        capsule->setHeight(3.0f);
        break;
      }
    }
    box("Backstop", {20, 0, 0}, {1, 40, 40});  // its face at x = 19.5
  }
};

TEST_P(RayRules, HitWhatTheRulesSay) {
  const RayCase& c = GetParam();
  build(c.target);
  RaycastHit hit;
  bool found = Physics::raycast(c.origin, c.direction, hit, 100.0f);
  std::string expected = c.expected;
  if (expected.empty()) {
    EXPECT_FALSE(found) << "hit " << hit.gameObject->name();
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.gameObject->name(), expected);
  if (expected == "Target") {
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  } else {
    EXPECT_NEAR(hit.point.x, 19.5f, 1e-4f);  // the backstop's face
  }
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Queries, RayRules,
    ::testing::Values(
        // A collider that contains the origin is never hit: the ray goes on to the next one.
        RayCase{"BoxAroundTheOrigin", Target::Box, {0, 0, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"OnTheFaceGoingIn", Target::Box, {-1, 0, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"OnTheFaceGoingOut", Target::Box, {-1, 0, 0}, {-1, 0, 0}, "", 0},
        // 0.05 mm off the surface counts as on it; 0.5 mm does not.
        RayCase{"JustOffTheFace", Target::Box, {-1.00005f, 0, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"HalfAMillimetreOff", Target::Box, {-1.0005f, 0, 0}, {1, 0, 0}, "Target", 5e-4f},
        // Colliders are closed: a ray that only touches one hits it where it first touches.
        RayCase{"AlongTheTopFace", Target::Box, {-5, 1, 0}, {1, 0, 0}, "Target", 4},
        RayCase{"TouchingOnlyAnEdge",
                Target::Box,
                {-3, -1, 0},
                {kDiagonal, kDiagonal, 0},
                "Target",
                2 * std::sqrt(2.0f)},
        RayCase{"AMillimetreAboveTheTop", Target::Box, {-5, 1.001f, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"TangentToASphere", Target::Sphere, {-5, 1, 0}, {1, 0, 0}, "Target", 5},
        RayCase{
            "AMillimetrePastASphere", Target::Sphere, {-5, 1.001f, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"OnASphereGoingIn", Target::Sphere, {-1, 0, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"InACapsulesSide", Target::Capsule, {0, 0.5f, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"InACapsulesCap", Target::Capsule, {0, 1.3f, 0}, {1, 0, 0}, "Backstop", 0},
        RayCase{"TangentToACapsulesSide", Target::Capsule, {-5, 0, 0.5f}, {1, 0, 0}, "Target", 5},
        RayCase{"DownOntoACapsulesCap", Target::Capsule, {0, 5, 0}, {0, -1, 0}, "Target", 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayRules, RaycastAllLeavesOutWhatContainsTheOrigin) {
  build(Target::Box);
  box("Near", {5, 0, 0}, {1, 1, 1});
  std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 100.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Near");
  EXPECT_EQ(hits[1].gameObject->name(), "Backstop");
}

TEST_F(RayRules, ALineFromInsideOneColliderReportsTheFirstOtherOnTheLine) {
  build(Target::Sphere);
  box("Near", {5, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::linecast({0, 0, 0}, {30, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Ending short of the first collider: nothing.
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {4.4f, 0, 0}));
}

}  // namespace
