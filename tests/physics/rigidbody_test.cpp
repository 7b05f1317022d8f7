/*
 * Pushes, drops, spins and re-parents rigid bodies, then checks the motion that comes out against
 * values worked out by hand. The tests build a small scene with the fixture's helpers, advance it
 * with steps() for fixed steps or seconds() for whole frames, and read back transforms,
 * velocities, sleep state or ray hits. Impulses and velocity changes show in the velocity at once,
 * while continuous forces need a step. `Rigidbody` alone names the test fixture here, so the
 * component has to be written engine::Rigidbody.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::ForceMode;
using engine::Vec3;
using test::PhysicsTest;
using Rigidbody = PhysicsTest;

// The fall of 2.5 m takes about 0.7 s, which leaves over 3 s for the crate to settle and fall
// asleep.
TEST_F(Rigidbody, DroppedBoxComesToRestOnTheGround) {
  ground();
  engine::Rigidbody* body = dynamicBox("Crate", {0, 3, 0});
  seconds(4.0f);
  Vec3 p = body->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);  // resting on its face
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_TRUE(body->isSleeping());
}

TEST_F(Rigidbody, WithoutGravityFloatsAndGravityCanBeSwitchedOn) {
  engine::Rigidbody* body = dynamicBox("Apple", {0, 5, 0});
  body->setUseGravity(false);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(body->transform().position().y, 5.0f);
  body->setUseGravity(true);
  // Half a second of free fall covers about 1.2 m, from 5 to roughly 3.8, just past the limit
  // below.
  seconds(0.5f);
  EXPECT_LT(body->transform().position().y, 4.0f);
}

TEST_F(Rigidbody, FallsWithTheEnginesFixedDelta) {
  engine.time().fixedDeltaTime = 0.01;
  engine::Rigidbody* body = dynamicBox("Stone", {0, 100, 0});
  seconds(0.5f);  // 30 frames of 1/60 s: 50 fixed steps of 0.01 s
  // One step adds 0.098 m/s, about twice the tolerance, so a single step too many or too few
  // fails.
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.05f);
}

TEST_F(Rigidbody, DoesNotMoveWhileTimeScaleIsZero) {
  engine::Rigidbody* body = dynamicBox("Crate", {0, 3, 0});
  // The velocity is set before the pause and must survive it: once time runs again, 0.1 s at 1 m/s
  // gives about 0.1 m.
  body->setVelocity({1, 0, 0});
  engine.time().timeScale = 0.0;
  seconds(1.0f);
  EXPECT_EQ(body->transform().position(), Vec3(0, 3, 0));
  engine.time().timeScale = 1.0;
  seconds(0.1f);
  EXPECT_GT(body->transform().position().x, 0.05f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, mass 2, vector (10, 0, 0)
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByModeAndMass) {
  engine::Rigidbody* body = floatingSphere("Ball", {0, 0, 0});
  body->setAngularDrag(0.0f);
  // The mass has to be set before the force is added, since an impulse is turned into velocity
  // straight away.
  body->setMass(2.0f);
  body->addForce({10, 0, 0}, GetParam().mode);
  steps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force gives 10 * 0.02 / 2 = 0.1 and Acceleration leaves out the mass: 10 * 0.02 = 0.2. Impulse
// leaves out the time: 10 / 2 = 5. VelocityChange leaves out both and gives 10.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(Rigidbody, ForceAtPointOffCentreAlsoSpins) {
  engine::Rigidbody* body = floatingSphere("Ball", {0, 0, 0});
  // The lever arm (1, 0, 0) crossed with the push (0, 0, 1) is (0, -1, 0), so the ball spins about
  // Y. The sign does not matter to the check below.
  body->addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
  EXPECT_GT(std::fabs(body->angularVelocity().y), 0.1f);

  // Pushed through its own centre, the lever arm is zero and no spin may appear.
  engine::Rigidbody* centred = floatingSphere("Centred", {5, 0, 0});
  centred->addForceAtPosition({0, 0, 1}, {5, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(glm::length(centred->angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(Rigidbody, TorqueSpinsUnlessRotationIsFrozen) {
  engine::Rigidbody* spinning = floatingSphere("Spinning", {0, 0, 0});
  engine::Rigidbody* frozen = floatingSphere("Frozen", {5, 0, 0});
  frozen->setFreezeRotation(true);
  for (auto* b : {spinning, frozen}) b->addTorque({0, 2, 0}, ForceMode::VelocityChange);
  steps(1);
  // The default angular drag of 0.05 takes a thousandth off in one step: 2 * 0.999 = 1.998. The
  // tolerance is tight enough to notice if drag were not applied.
  EXPECT_NEAR(spinning->angularVelocity().y, 2.0f * (1 - 0.05f * 0.02f), 1e-3f);
  EXPECT_EQ(frozen->angularVelocity(), Vec3(0.0f));
}

TEST_F(Rigidbody, FrozenPositionAxisDoesNotMove) {
  engine::Rigidbody* body = dynamicBox("Rail", {0, 5, 0});
  // Gravity is still on, so the frozen axis has to hold against it while X stays free to move
  // about 3 m.
  body->setConstraints(engine::kFreezePositionY);
  body->addForce({3, 0, 0}, ForceMode::VelocityChange);
  seconds(1.0f);
  EXPECT_NEAR(body->transform().position().y, 5.0f, 1e-4f);
  EXPECT_GT(body->transform().position().x, 2.0f);
}

TEST_F(Rigidbody, DragSlowsByTheStepFactor) {
  engine::Rigidbody* body = floatingSphere("Ball", {0, 0, 0});
  body->setDrag(1.0f);
  body->setVelocity({10, 0, 0});
  steps(50);
  // Each step multiplies the speed by 1 - 1 * 0.02 = 0.98, so 50 steps leave 3.64. Exponential
  // decay would leave 3.68, which is outside the tolerance.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 1e-2f);
}

TEST_F(Rigidbody, AngularSpeedIsCappedByMaxAngularVelocity) {
  engine::Rigidbody* body = floatingSphere("Shell", {0, 0, 0});
  body->setAngularDrag(0.0f);
  body->setAngularVelocity({0, 50, 0});
  steps(1);
  // The default cap is 7 rad/s, applied by the time the step is done.
  EXPECT_NEAR(glm::length(body->angularVelocity()), 7.0f, 1e-3f);
  body->setMaxAngularVelocity(100.0f);
  // The step above cut the spin to 7, so it must be set again after the cap is raised.
  body->setAngularVelocity({0, 50, 0});
  steps(1);
  EXPECT_NEAR(glm::length(body->angularVelocity()), 50.0f, 1e-3f);
}

TEST_F(Rigidbody, ExplosionPushesAwayAndUp) {
  std::vector<engine::Rigidbody*> bodies;
  // Three barrels stand 2 m from the blast and the last one 3 m, all within its radius of 5. The
  // one called "Far" is 8 m away.
  for (Vec3 p : {Vec3(2, 0, 0), Vec3(-2, 0, 0), Vec3(0, 0, 2), Vec3(0, 0, -3)}) {
    bodies.push_back(floatingSphere("Barrel", p, 0.3f));
  }
  engine::Rigidbody* far = floatingSphere("Far", {0, 0, 8}, 0.3f);
  for (auto* b : bodies) b->addExplosionForce(10.0f, Vec3(0.0f), 5.0f, 3.0f, ForceMode::Impulse);
  far->addExplosionForce(10.0f, Vec3(0.0f), 5.0f, 3.0f, ForceMode::Impulse);
  for (auto* b : bodies) {
    Vec3 v = b->velocity();
    Vec3 out = b->transform().position();
    // The blast is at the origin, so a barrel's position is also its outward direction. Height is
    // left out because the upward push is checked separately.
    EXPECT_GT(glm::dot(Vec3(v.x, 0, v.z), out), 0.0f) << out.x << "," << out.z;
    EXPECT_GT(v.y, 0.0f);
  }
  // Weaker further out, nothing beyond the radius.
  EXPECT_GT(glm::length(bodies[0]->velocity()), glm::length(bodies[3]->velocity()));
  EXPECT_EQ(far->velocity(), Vec3(0.0f));
}

TEST_F(Rigidbody, SleepsAndWakesWhenPushed) {
  ground();
  engine::Rigidbody* body = dynamicBox("Crate", {0, 0.5f, 0});
  seconds(3.0f);
  ASSERT_TRUE(body->isSleeping());
  body->addForce({0, 5, 0}, ForceMode::VelocityChange);
  // Checked before any step: the push itself must wake the body.
  EXPECT_FALSE(body->isSleeping());
  seconds(0.2f);
  // At 5 m/s less gravity the crate climbs about 0.8 m in 0.2 s, to roughly 1.3.
  EXPECT_GT(body->transform().position().y, 0.9f);
}

TEST_F(Rigidbody, WakesWhenItsSupportIsRemoved) {
  engine::GameObject* shelf = box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
  // The shelf's top is at 1.1, so a crate centred at 1.6 starts out resting on it.
  engine::Rigidbody* body = dynamicBox("Crate", {0, 1.6f, 0});
  seconds(3.0f);
  ASSERT_TRUE(body->isSleeping());
  // A sleeping body is not simulated, so the crate would hang in the air unless losing its support
  // wakes it. There is no ground below, and 0.5 s of falling takes it to about 0.4.
  shelf->getComponent<engine::BoxCollider>()->setEnabled(false);
  seconds(0.5f);
  EXPECT_LT(body->transform().position().y, 1.0f);
}

TEST_F(Rigidbody, MovedByItsTransformKeepsItsVelocity) {
  engine::Rigidbody* body = floatingSphere("Ball", {0, 0, 0});
  body->setVelocity({1, 0, 0});
  body->transform().setPosition({10, 0, 0});
  steps(1);
  // The jump to 10 plus one step at 1 m/s: 10 + 0.02. The jump must not be turned into speed,
  // which the next line checks.
  EXPECT_NEAR(body->transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f);
}

TEST_F(Rigidbody, UnderAMovingParentFollowsIt) {
  engine::GameObject* platform = make("Platform", {0, 0, 0});
  engine::Rigidbody* body = floatingSphere("Rider", {0, 1, 0});
  body->transform().setParent(&platform->transform());
  platform->transform().setPosition({3, 0, 0});
  steps(1);
  EXPECT_NEAR(body->transform().position().x, 3.0f, 1e-4f);
  // The transform and the physics body are read separately, since both have to follow the parent.
  EXPECT_NEAR(body->position().x, 3.0f, 1e-4f);
}

TEST_F(Rigidbody, KinematicFollowsTransformAndPushesOthers) {
  engine::Rigidbody* pusher = dynamicBox("Pusher", {0, 0.5f, 0});
  pusher->setIsKinematic(true);
  pusher->setUseGravity(false);
  engine::Rigidbody* ball = floatingSphere("Ball", {1.6f, 0.5f, 0}, 0.5f);
  for (int i = 0; i < 25; ++i) {
    // Moves 0.04 m a step, 1 m in all. The pusher's face ends at 1.5, so a ball of radius 0.5 in
    // front of it must be beyond 2.
    pusher->transform().setPosition({0.04f * (i + 1), 0.5f, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4f);
  EXPECT_EQ(pusher->velocity(), Vec3(0.0f));  // forces and velocity are not its business
  EXPECT_GT(ball->transform().position().x, 2.0f);
}

TEST_F(Rigidbody, UsesTheCollidersOfItsObjectWithTheirCentre) {
  engine::GameObject* go = make("Dumbbell", {0, 5, 0});
  auto* body = go->addComponent<engine::Rigidbody>();
  body->setUseGravity(false);
  go->addComponent<engine::SphereCollider>()->setCenter({-1, 0, 0});
  go->addComponent<engine::SphereCollider>()->setCenter({1, 0, 0});
  // Two equal spheres at -1 and 1 balance at the object's origin, so the spin below should leave
  // its position alone.
  EXPECT_NEAR(body->worldCenterOfMass().x, 0.0f, 1e-5f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::raycast({1, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, body);
  // The ray comes down on the sphere at x = 1: centre height 5 plus radius 0.5.
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
  body->addTorque({0, 0, 1}, ForceMode::VelocityChange);
  steps(10);
  // Turning about its middle: the middle stays put.
  EXPECT_NEAR(body->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(Rigidbody, AddedAfterItsColliderTakesItOver) {
  ground();
  engine::GameObject* go = box("Late", {0, 2, 0}, {1, 1, 1});
  auto* body = go->addComponent<engine::Rigidbody>();
  engine::RaycastHit hit;
  // No step has run yet: queries must already report the new body as the collider's owner.
  ASSERT_TRUE(engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, body);
  seconds(2.0f);
  EXPECT_NEAR(go->transform().position().y, 0.5f, 0.02f);
  // Without the body the collider stays behind as a static one.
  body->setEnabled(false);
  // The hit at 3.5 below, half a metre above this height, shows that the collider still follows
  // its transform without the body.
  go->transform().setPosition({0, 3, 0});
  seconds(0.5f);
  EXPECT_FLOAT_EQ(go->transform().position().y, 3.0f);
  ASSERT_TRUE(engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
}

TEST_F(Rigidbody, WritesBackToAChildUnderARotatedParent) {
  ground();
  engine::GameObject* parent = make("Parent", {5, 0, 0});
  parent->transform().setRotation(engine::euler(0, 90, 0));
  engine::Rigidbody* body = dynamicBox("Child", {0, 0, 0});
  body->transform().setParent(&parent->transform(), false);
  // Set after parenting, because the position is relative to the new parent.
  body->transform().setLocalPosition({0, 3, 2});
  seconds(3.0f);
  Vec3 p = body->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 7.0f, 0.02f);  // local +z is world +x under the parent
}

}  // namespace
