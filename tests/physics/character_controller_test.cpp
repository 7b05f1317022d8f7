/*
 * Drives a capsule character with direct move() calls through small scenes built from boxes, then
 * checks where it stops, which collision flags it reports and which hits reach a recorder. The
 * fixture lays the ground and lets the soldier settle on it before a test body runs, so a test
 * adds its obstacle and walks into it. The expected positions build on a radius of 0.5, a height
 * of 2 and a skin width of 0.08: a blocked capsule halts a skin width short of the surface.
 * Displacements are per move, so the distance asked for is step times count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::CharacterController;
using engine::Vec3;
using test::PhysicsRecorder;
using test::PhysicsTest;

class Controller : public PhysicsTest {
 protected:
  Controller() {
    ground();
    soldier = make("Soldier", {0, 1.2f, 0});
    controller = soldier->addComponent<CharacterController>();
    // The recorder has to be there before settle(), because the hits of those first ten moves are
    // counted in RestsOnTheGroundBySkinWidth.
    log = soldier->addComponent<PhysicsRecorder>();
    settle();
  }

  // Lets it drop onto whatever is below.
  void settle() {
    for (int i = 0; i < 10; ++i) controller->move({0, -0.1f, 0});
  }

  // Walks `step` per move, `count` times, with a little gravity as games do.
  void walk(const Vec3& step, int count) {
    for (int i = 0; i < count; ++i) controller->move(step + Vec3(0, -0.05f, 0));
  }

  // Height of the capsule's bottom above the world's origin.
  float feet() const { return soldier->transform().position().y - 1.0f; }

  // A ramp rising along +x from the ground at x0 with the given angle.
  void ramp(float x0, float degrees) {
    float a = degrees * engine::mathf::kDeg2Rad;
    float half = 4.0f;
    Vec3 normal(-std::sin(a), std::cos(a), 0);
    // Middle of the ramp's upper face, half its length up the slope from x0. Stepping back 0.5
    // along the normal, half the box's thickness, gives the box centre. For x0 = 2 and 30 degrees
    // the face's middle is (5.46, 2) and the centre about (5.71, 1.57), so the face's lower edge
    // meets the ground at x = 2.
    Vec3 top = Vec3(x0, 0, 0) + Vec3(std::cos(a), std::sin(a), 0) * half;
    engine::GameObject* r = box("Ramp", top - normal * 0.5f, {2 * half, 1, 6});
    r->transform().setRotation(engine::euler(0, 0, degrees));
    engine::Physics::syncTransforms();  // the turn counts from now, not from the next step
  }

  engine::GameObject* soldier = nullptr;
  CharacterController* controller = nullptr;
  PhysicsRecorder* log = nullptr;
};

TEST_F(Controller, RestsOnTheGroundBySkinWidth) {
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet(), controller->skinWidth(), 0.01f);
  // Every move but the first, which starts 0.2 up and ends skin-high, touches the ground.
  EXPECT_EQ(log->count("controllerHit:Ground"), 9);
}

TEST_F(Controller, DefaultsAreTheUsualOnes) {
  EXPECT_FLOAT_EQ(controller->height(), 2.0f);
  EXPECT_FLOAT_EQ(controller->radius(), 0.5f);
  EXPECT_FLOAT_EQ(controller->slopeLimit(), 45.0f);
  EXPECT_FLOAT_EQ(controller->stepOffset(), 0.3f);
  EXPECT_FLOAT_EQ(controller->skinWidth(), 0.08f);
}

struct StepCase {
  float height;
  bool climbs;
};

class ControllerSteps : public Controller, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerSteps, ClimbStepsUpToStepOffset) {
  float h = GetParam().height;
  // Spans x 2 to 6 with its top at h. The 40 moves ask for 4 m, which ends on top if the step is
  // climbed and is more than enough to reach its edge if not.
  box("Step", {4, h / 2, 0}, {4, h, 4});
  walk({0.1f, 0, 0}, 40);
  if (GetParam().climbs) {
    EXPECT_NEAR(feet(), h + controller->skinWidth(), 0.02f);
    EXPECT_GT(soldier->transform().position().x, 3.5f);
    EXPECT_TRUE(controller->isGrounded());
  } else {
    EXPECT_NEAR(feet(), controller->skinWidth(), 0.02f);
    // Stopped at the step's edge (x 2), not over it.
    EXPECT_LT(soldier->transform().position().x, 2.0f - 0.5f + 0.03f);
    // The capsule's centre should halt at 2 - 0.5 - 0.08 = 1.42. This lower bound shows that it
    // walked right up to the step.
    EXPECT_GT(soldier->transform().position().x, 2.0f - 0.5f - controller->skinWidth() - 0.02f);
    EXPECT_TRUE(controller->collisionFlags() & engine::kCollisionSides);
  }
}

// With a step offset of 0.3, the middle case sits exactly on the limit and must still be climbed.
INSTANTIATE_TEST_SUITE_P(Controller, ControllerSteps,
                         ::testing::Values(StepCase{0.15f, true}, StepCase{0.3f, true},
                                           StepCase{0.45f, false}));

TEST_F(Controller, StopsAtASlopeSteeperThanTheLimit) {
  ramp(2.0f, 60.0f);
  // Asks for 6 m, far past the foot of the ramp at x = 2, so staying below 2 means the slope held
  // it back.
  walk({0.1f, 0, 0}, 60);
  EXPECT_LT(feet(), 0.3f);
  EXPECT_LT(soldier->transform().position().x, 2.0f);
  EXPECT_TRUE(controller->collisionFlags() & engine::kCollisionSides);
}

TEST_F(Controller, WalksUpASlopeWithinTheLimit) {
  ramp(2.0f, 30.0f);
  // Asks for 5 m along x. Reaching 4.5 allows half a metre to be lost on the climb, and at that x
  // the surface is 2.5 * tan(30) = 1.44 high.
  walk({0.1f, 0, 0}, 50);
  float x = soldier->transform().position().x;
  EXPECT_GT(x, 4.5f);
  // On the slope: the feet follow the surface under the capsule's lowest point.
  EXPECT_GT(feet(), (x - 2.0f) * std::tan(30.0f * engine::mathf::kDeg2Rad) - 0.4f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(Controller, SlidesAlongAWall) {
  // The near face is at z = 2, so z stops at 1.42 while x should keep most of its 60 * 0.05 = 3 m.
  // A controller that stopped dead at the wall would fail the check on x.
  box("Wall", {0, 1.5f, 2.5f}, {20, 3, 1});
  walk({0.05f, 0, 0.05f}, 60);
  Vec3 p = soldier->transform().position();
  EXPECT_NEAR(p.z, 2.0f - 0.5f - controller->skinWidth(), 0.02f);
  EXPECT_GT(p.x, 2.5f);
  EXPECT_TRUE(controller->collisionFlags() & engine::kCollisionSides);
  EXPECT_GE(log->count("controllerHit:Wall"), 1);
  EXPECT_NEAR(log->hits["Wall"].normal.z, -1.0f, 1e-2f);
}

TEST_F(Controller, ReportsACeilingAbove) {
  box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});
  std::uint32_t flags = controller->move({0, 1, 0});
  EXPECT_TRUE(flags & engine::kCollisionAbove);
  // The position is the capsule's centre, so adding 1 gives its top. The ceiling's underside is at
  // 2.5, which leaves the top at 2.42 although the move asked for a full metre.
  EXPECT_NEAR(soldier->transform().position().y + 1.0f, 2.5f - controller->skinWidth(), 0.02f);
}

TEST_F(Controller, FallsOffALedgeAndIsNotGroundedInTheAir) {
  // The ledge's top is also at y = 0, so the soldier keeps its footing when the ground goes, but
  // now has an edge at x = 1 to walk off.
  engine::find("Ground")->setActive(false);
  box("Ledge", {0, -0.5f, 0}, {2, 1, 2});
  controller->move({0.1f, -0.01f, 0});
  ASSERT_TRUE(controller->isGrounded());
  // walk() adds its own -0.05, so the soldier is asked to sink 0.1 per move once it is in the air.
  walk({0.2f, -0.05f, 0}, 20);  // off the edge after about 8 moves
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_LT(feet(), -0.5f);
}

TEST_F(Controller, SimpleMoveWalksAndFalls) {
  soldier->transform().setPosition({0, 5, 0});
  seconds(0.02f);
  for (int i = 0; i < 100; ++i) {
    controller->simpleMove({2, 7, 0});  // the vertical part is ignored
    steps(1);
  }
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet(), controller->skinWidth(), 0.02f);
}

TEST_F(Controller, IgnoresLayersItsLayerDoesNotCollideWith) {
  // Fills x 1.5 to 2.5 across the soldier's path. Getting beyond 3.5 is possible only by passing
  // through it.
  box("Glass", {2, 1, 0}, {1, 2, 4}, 9);
  soldier->setLayer(8);
  engine::Physics::ignoreLayerCollision(8, 9);
  walk({0.1f, 0, 0}, 40);
  EXPECT_GT(soldier->transform().position().x, 3.5f);
  EXPECT_EQ(log->count("controllerHit:Glass"), 0);
}

TEST_F(Controller, HitCallbackLetsAScriptPushABody) {
  // As the soldiers do: give a loose body the move's direction.
  class Pusher : public engine::Component {
   public:
    void onControllerColliderHit(const engine::ControllerColliderHit& hit) override {
      // Static colliders such as the ground are reported too, and they carry no body.
      if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
      // The vertical part is dropped so that walk()'s downward pull does not press the crate into
      // the ground. The check for more than 3 relies on moveDirection being a unit vector: (0.1,
      // -0.05) normalised has x = 0.89, giving about 4.5, while the raw step would give 0.5.
      hit.rigidbody->setVelocity(Vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * 5.0f);
    }
  };
  soldier->addComponent<Pusher>();
  engine::Rigidbody* crate = dynamicBox("Crate", {1.2f, 0.5f, 0});
  // Lets the crate settle first. No steps() call follows the walk, so the velocity is read as the
  // callback left it.
  steps(5);
  walk({0.1f, 0, 0}, 3);
  EXPECT_GT(crate->velocity().x, 3.0f);
  EXPECT_EQ(log->hits["Crate"].controller, controller);
  EXPECT_EQ(log->hits["Crate"].rigidbody, crate);
}

TEST_F(Controller, IsHitByRaysLikeAnyCollider) {
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::raycast({-5, 1, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, controller);
  // The ray meets the capsule at its radius. The skin is not part of the shape, or the hit would
  // be at -0.58.
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
}

TEST_F(Controller, GetsOutOfSomethingItWasPlacedIn) {
  soldier->transform().setPosition({0, 0.8f, 0});  // feet 0.2 into the ground
  // The move itself points slightly down, so feet above 0 can only come from the controller
  // pushing itself out of the overlap.
  controller->move({0.01f, -0.01f, 0});
  EXPECT_GT(feet(), 0.0f);
  EXPECT_TRUE(controller->isGrounded());
}

}  // namespace
