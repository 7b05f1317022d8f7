/*
 * Places colliders at known spots and checks what rays, line casts, sphere and capsule casts and
 * overlap checks report about them, against values worked out from the geometry. The calls on
 * Physics name no world: a test builds its scene with the fixture's helpers, asks, and compares
 * names, distances, points or normals. Changes of layer, enabled state or activity must show in
 * the very next query, while a transform changed after creation shows after a step or
 * syncTransforms. Shapes and trigger modes run as parameterised suites, and the last test asks
 * without a physics world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"
#include "tests/physics/physics_fixture.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vec3;
using test::PhysicsTest;
using Queries = PhysicsTest;

// For results that follow exactly from the geometry; the swept casts further down get looser
// bounds.
constexpr float kEps = 1e-4f;

TEST_F(Queries, RaycastReportsPointNormalDistanceAndObject) {
  engine::Rigidbody* body = dynamicBox("Crate", {0, 0, 5}, {2, 2, 2});
  body->setUseGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The crate is 2 deep around z 5, so its near face is at 5 - 1 = 4. The normal points back along
  // the ray.
  EXPECT_NEAR(hit.distance, 4.0f, kEps);
  EXPECT_NEAR(hit.point.z, 4.0f, kEps);
  EXPECT_NEAR(hit.normal.z, -1.0f, kEps);
  EXPECT_EQ(hit.collider, body->getComponent<engine::BoxCollider>());
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.gameObject, &body->gameObject());
  EXPECT_EQ(hit.transform(), &body->transform());
}

// The name selects the branch in build() and also becomes the test's suffix, so it must match a
// branch there, be unique and hold only characters gtest accepts. A name without a branch leaves
// an object with no collider, and the raycast assertion fails.
struct ShapeCase {
  const char* name;
  float expectedDistance;  // ray from (0, 0, -10) along +z
  Vec3 expectedNormal;
};

class RaycastShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  void build(const std::string& kind) {
    engine::GameObject* go = make(kind, {0, 0, 0});
    if (kind == "box") {
      // Turned 30° about y: the ray meets a face at an angle.
      go->transform().setRotation(engine::euler(0, 30, 0));
      go->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
    } else if (kind == "sphere") {
      go->addComponent<engine::SphereCollider>()->setRadius(1.5f);
    } else if (kind == "capsuleX") {
      auto* c = go->addComponent<engine::CapsuleCollider>();
      c->setDirection(0);
      c->setCenter({0, 0.2f, 0});
    } else if (kind == "capsuleZ") {
      auto* c = go->addComponent<engine::CapsuleCollider>();
      c->setDirection(2);
      // The height includes the round caps: 3 reaches from z -1.5 to 1.5, so the ray from z -10
      // travels 8.5.
      c->setHeight(3.0f);
    } else if (kind == "scaledSphere") {
      // A sphere stays a sphere under uneven scale and takes the largest factor: 0.5 * 3 = 1.5,
      // hence 8.5. Using the z scale of 1 would give 9.5.
      go->transform().setLocalScale({1, 3, 1});
      go->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    } else if (kind == "mesh") {
      // One quad facing -z at z = -1.
      engine::TriangleMesh quad{{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}},
                                {0, 2, 1, 0, 3, 2}};
      // The index order winds both triangles so that their normals point to -z, towards the ray.
      // The ray crosses at x 0, y 0, right on the diagonal they share, so a gap along that edge
      // would show as a miss.
      go->addComponent<engine::MeshCollider>()->setMesh(quad);
    }
  }
};

TEST_P(RaycastShapes, HitTheSurface) {
  build(GetParam().name);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, -10}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, GetParam().expectedDistance, kEps);
  // The length of the difference covers direction and length together, so a normal that is not of
  // unit length fails too.
  EXPECT_NEAR(glm::distance(hit.normal, GetParam().expectedNormal), 0.0f, 1e-3f);
}

// For the turned box the face is 1 from the centre, which is 1 / cos 30° = 1.1547 measured along
// z, so the distance is 8.8453. For capsuleX the ray passes 0.2 below the axis: the surface lies
// sqrt(0.25 - 0.04) = 0.4583 before it, giving 9.5417, and the normal's y is -0.2 / 0.5 = -0.4.
INSTANTIATE_TEST_SUITE_P(
    Queries, RaycastShapes,
    ::testing::Values(
        ShapeCase{"box", 10 - 1 / std::cos(0.5235988f), {-0.5f, 0, -0.8660254f}},
        ShapeCase{"sphere", 8.5f, {0, 0, -1}},
        // Radius 0.5 around the x axis, lifted 0.2: the ray meets it off-centre.
        ShapeCase{"capsuleX", 10 - std::sqrt(0.25f - 0.04f), {0, -0.4f, -std::sqrt(0.21f) / 0.5f}},
        ShapeCase{"capsuleZ", 8.5f, {0, 0, -1}}, ShapeCase{"scaledSphere", 8.5f, {0, 0, -1}},
        ShapeCase{"mesh", 9.0f, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, RaycastOnATurnedBoxHitsItsFace) {
  engine::GameObject* go = make("Wedge", {0, 0, 0});
  go->transform().setRotation(engine::euler(0, 0, 30));
  go->addComponent<engine::BoxCollider>()->setSize({4, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
  Vec3 up = go->transform().up();
  EXPECT_NEAR(glm::dot(hit.normal, up), 1.0f, 1e-4f);
  // Straight down, the tilted face is 0.5 / cos 30° = 0.5774 above the centre, so the distance is
  // 4.4226. A hit on the axis-aligned bounds, 1.433 high, would give 3.567 instead.
  EXPECT_NEAR(hit.distance, 5.0f - 0.5f / std::cos(30.0f * engine::mathf::kDeg2Rad), 1e-4f);
}

TEST_F(Queries, RaycastHonoursLayerMasks) {
  box("Wall", {0, 0, 3}, {4, 4, 1}, 10);
  box("Enemy", {0, 0, 6}, {1, 1, 1}, 13);
  RaycastHit hit;
  // The wall's face at z 2.5 is nearer than the enemy's at 5.5, but a masked-out layer does not
  // block the ray.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 13));
  EXPECT_EQ(hit.gameObject->name(), "Enemy");
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, (1 << 13) | (1 << 10)));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  // Nothing is on layer 4 yet, which shows that the later hit comes from setLayer alone.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 4));
  // The layer is read from the object when the query runs.
  engine::find("Wall")->setLayer(4);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 4));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST_F(Queries, RaycastDefaultLayersSkipIgnoreRaycast) {
  box("Hidden", {0, 0, 3}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  // The same ray with the layer included does hit, so the miss above comes from the default mask.
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers));
}

// UseGlobal defers to globalHits, the value given to setQueriesHitTriggers; Ignore and Collide
// decide for themselves.
struct TriggerCase {
  QueryTriggerInteraction mode;
  bool globalHits;
  bool expectTrigger;
};

class RaycastTriggers : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RaycastTriggers, HitOrSkipTheTrigger) {
  // The water is in front of the floor, so the ray finds something in either case and the name
  // tells whether the trigger counted.
  box("Water", {0, 0, 3}, {4, 4, 1})->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  box("Floor", {0, 0, 6}, {4, 4, 1});
  Physics::setQueriesHitTriggers(GetParam().globalHits);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers, GetParam().mode));
  EXPECT_EQ(hit.gameObject->name(), GetParam().expectTrigger ? "Water" : "Floor");
}

// The last two rows set the global flag against the mode, to show that an explicit mode wins over
// it.
INSTANTIATE_TEST_SUITE_P(
    Queries, RaycastTriggers,
    ::testing::Values(TriggerCase{QueryTriggerInteraction::UseGlobal, true, true},
                      TriggerCase{QueryTriggerInteraction::UseGlobal, false, false},
                      TriggerCase{QueryTriggerInteraction::Ignore, true, false},
                      TriggerCase{QueryTriggerInteraction::Collide, false, true}));

TEST_F(Queries, RaycastNeverHitsAColliderContainingItsOrigin) {
  box("Room", {0, 0, 0}, {10, 10, 10});
  make("Ball", {0, 0, 0})->addComponent<engine::SphereCollider>();
  make("Pill", {0, 0, 0})->addComponent<engine::CapsuleCollider>();
  box("Outside", {0, 0, 8}, {1, 1, 1});
  RaycastHit hit;
  // The ray leaves the room through its wall at z 5, and that exit must not be reported either;
  // the first valid face is Outside's at 7.5.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Outside");
  // A ray starting on a surface going in counts as starting inside: the water ray.
  box("Water", {0, -1, 20}, {4, 2, 4})->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  // The water spans y -2 to 0, so the ray starts exactly on its top face. The bed's top is at
  // -4.5.
  box("Bed", {0, -5, 20}, {4, 1, 4});
  ASSERT_TRUE(Physics::raycast({0, 0, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Bed");
}

TEST_F(Queries, QueriesWithZeroDirectionOrLengthHitNothing) {
  box("Crate", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, -3}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::raycast({0, 0, -3}, {0, 0, 1}, hit, 0.0f));
  EXPECT_FALSE(Physics::sphereCast({0, 0, -3}, 0.5f, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::capsuleCast({0, 0, -3}, {0, 1, -3}, 0.5f, {0, 0, 0}, hit));
  EXPECT_TRUE(Physics::raycastAll({0, 0, -3}, {0, 0, 0}).empty());
  // Equal end points make a line of length zero, with no direction to follow.
  EXPECT_FALSE(Physics::linecast({0, 0, -3}, {0, 0, -3}));
  // The crate's face is at z -0.5, 2.5 from the origin of the ray, just past the limit of 2.4.
  EXPECT_FALSE(Physics::raycast({0, 0, -3}, {0, 0, 1}, hit, 2.4f));  // stops short
}

TEST_F(Queries, RaycastAllReturnsEveryColliderNearestFirst) {
  box("Near", {0, 0, 2}, {1, 1, 1});
  box("Far", {0, 0, 8}, {1, 1, 1});
  // Added after Far though it is nearer, so returning colliders in the order they were created
  // would fail the checks below.
  box("Middle", {0, 0, 5}, {1, 1, 1})->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  box("Beside", {3, 0, 5}, {1, 1, 1});
  std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
  // An assertion, since the indexing below needs three elements. Beside starts at x 2.5 and is
  // missed.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Near");
  EXPECT_EQ(hits[1].gameObject->name(), "Middle");
  EXPECT_EQ(hits[2].gameObject->name(), "Far");
  // Leaving out triggers drops Middle, so two remain.
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 20.0f, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore)
                .size(),
            2u);
}

TEST_F(Queries, LinecastReportsTheFirstColliderOnTheLine) {
  engine::GameObject* barrel = make("Barrel", {0, 0, 0});
  barrel->addComponent<engine::SphereCollider>()->setRadius(0.5f);
  engine::GameObject* soldier = box("Soldier", {6, 0, 0}, {1, 2, 1});
  RaycastHit hit;
  // From the soldier's centre to the barrel: its own box contains the start and is skipped.
  ASSERT_TRUE(
      Physics::linecast(soldier->transform().position(), barrel->transform().position(), hit));
  EXPECT_EQ(hit.gameObject, barrel);
  box("Cover", {3, 0, 0}, {0.5f, 3, 3});
  ASSERT_TRUE(
      Physics::linecast(soldier->transform().position(), barrel->transform().position(), hit));
  EXPECT_EQ(hit.gameObject->name(), "Cover");
  // The soldier's box is straight ahead with its face at z 0.5, but the line ends at z 4: the
  // second point is an end, not just a direction.
  EXPECT_FALSE(Physics::linecast({6, 0, 5}, {6, 0, 4}));
}

TEST_F(Queries, SphereCastHitsWhereTheSphereFirstTouches) {
  box("Wall", {0, 0, 5}, {4, 4, 1});
  make("Post", {5, 0, 5})->addComponent<engine::CapsuleCollider>()->setHeight(6.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The distance is how far the sphere's centre travels, face 4.5 minus radius 0.5, while the
  // point lies on the wall itself at 4.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Past the wall's corner (x 2, z 4.5): the rounded edge is met later than the face would be.
  ASSERT_TRUE(Physics::sphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The centre passes 0.3 beside the edge, so contact comes when it is sqrt(0.25 - 0.09) = 0.4
  // short of it: 4.1, against 4.0 for the flat face.
  EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.25f - 0.09f), 1e-3f);
  // The post: a capsule of radius 0.5.
  ASSERT_TRUE(Physics::sphereCast({5, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // Post centre 5, less its radius 0.5 and the sphere's 0.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_EQ(hit.gameObject->name(), "Post");
}

TEST_F(Queries, SphereCastIgnoresWhatItStartsIn) {
  box("Room", {0, 0, 0}, {3, 3, 3});
  box("Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  // The sphere lies wholly inside the room, which spans -1.5 to 1.5, so the room is skipped both
  // at the start and on the way out.
  ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST_F(Queries, CapsuleCastStopsAtAWall) {
  ground();
  box("Wall", {0, 1.5f, 6}, {6, 3, 1});
  RaycastHit hit;
  // A standing capsule (radius 0.4) walking forwards.
  ASSERT_TRUE(Physics::capsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  // The two points are the centres of the end spheres, so the capsule's lowest point is 0.5 - 0.4
  // = 0.1 above the ground and the sweep does not catch on it. The wall's face is at 5.5, less the
  // radius 0.4, giving 5.1; the limit of 5.0 below stops just short.
  EXPECT_NEAR(hit.distance, 5.1f, 2e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 5.5f, 2e-3f);
  EXPECT_FALSE(Physics::capsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f, {0, 0, 1}, hit, 5.0f));
  // Lying capsule against a sphere: the exact path.
  make("Ball", {0, 1, -6})->addComponent<engine::SphereCollider>()->setRadius(1.0f);
  ASSERT_TRUE(Physics::capsuleCast({-1, 1, 0}, {1, 1, 0}, 0.5f, {0, 0, -1}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject->name(), "Ball");
  // The ball's centre is 6 away; less its radius 1 and the capsule's 0.5 leaves 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
}

TEST_F(Queries, CheckCapsuleAndOverlapSphereFindTouchingColliders) {
  ground();
  box("Ceiling", {0, 2.2f, 0}, {4, 0.2f, 4});
  make("Ball", {5, 1, 0})->addComponent<engine::SphereCollider>();
  // Standing head room: the capsule from feet to head reaches the ceiling.
  EXPECT_TRUE(Physics::checkCapsule({0, 0.5f, 0}, {0, 1.75f, 0}, 0.4f));
  // The ceiling's underside is at 2.1. The capsule above tops out at 1.75 + 0.4 = 2.15 and reaches
  // it; this one ends at 1.9. Both start 0.1 above the ground, so the ground cannot cause the hit.
  EXPECT_FALSE(Physics::checkCapsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f));
  // Brackets the ball's default radius: a sphere of 0.5 touches it with centres 0.9 apart but not
  // 1.1 apart.
  EXPECT_TRUE(Physics::checkSphere({5.9f, 1, 0}, 0.5f));
  EXPECT_FALSE(Physics::checkSphere({6.1f, 1, 0}, 0.5f));
  std::vector<engine::Collider*> found = Physics::overlapSphere({4, 0.9f, 0}, 1.0f);
  std::vector<std::string> names;
  for (auto* c : found) names.push_back(c->name());
  // Sorted so that the test does not depend on the order in which the overlap lists its colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Ground"}));
  // The mask ~1 clears bit 0 and keeps the other layers.
  EXPECT_EQ(Physics::overlapSphere({4, 0.9f, 0}, 1.0f, ~1).size(), 0u);  // both on layer 0
}

TEST_F(Queries, QueriesSeeTerrainHeights) {
  engine::GameObject* go = make("Terrain", {-10, 0, -10});
  engine::HeightGrid grid;
  grid.columns = 3;
  grid.rows = 3;
  grid.size = {20, 20};
  // Three samples over 20 units make cells 10 wide. With the object's corner at (-10, -10), the
  // fifth height lands at world x 0, z 0.
  grid.heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};  // a peak in the middle
  auto* terrain = go->addComponent<engine::TerrainCollider>();
  terrain->setGrid(grid);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
  EXPECT_NEAR(terrain->sampleHeight({0, 0, 0}), 4.0f, 1e-4f);
  ASSERT_TRUE(Physics::raycast({-9, 10, -9}, {0, -1, 0}, hit));
  // A loose bound: the slope near the corner depends on which way the cell is split into
  // triangles, but the normal points mostly up with either split.
  EXPECT_GT(hit.normal.y, 0.5f);
  // Halfway between the peak of 4 and the edge at 0, so interpolation gives 2.
  EXPECT_NEAR(terrain->sampleHeight({5, 0, 0}), 2.0f, 1e-4f);
  EXPECT_TRUE(Physics::checkSphere({0, 4, 0}, 0.5f));
  EXPECT_FALSE(Physics::checkSphere({0, 5, 0}, 0.5f));
}

// No step or sync runs between a change and the query after it, so switching a collider or its
// object must take effect at once.
TEST_F(Queries, QueriesSkipDisabledAndInactiveColliders) {
  engine::GameObject* go = box("Crate", {0, 0, 3}, {1, 1, 1});
  auto* collider = go->getComponent<engine::BoxCollider>();
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  collider->setEnabled(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  collider->setEnabled(true);
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  go->setActive(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  go->setActive(true);
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Queries, CollidersFollowTheirTransformIncludingParents) {
  engine::GameObject* rig = make("Rig", {0, 0, 0});
  engine::GameObject* child = box("Shield", {0, 0, 3}, {1, 1, 1});
  child->transform().setParent(&rig->transform());
  rig->transform().setPosition({10, 0, 0});
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));  // not read until the next step
  steps(1);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({10, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, kEps);
  // Scale is read too.
  rig->transform().setLocalScale({1, 1, 2});
  // Reads the transforms without advancing the simulation. Without it the ray would still meet the
  // box at its old distance of 2.5.
  Physics::syncTransforms();
  ASSERT_TRUE(Physics::raycast({10, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, kEps);  // the child now sits at z 6, 2 deep
}

TEST_F(Queries, QueriesWithoutAWorldHitNothingAndSayItOnce) {
  // Clears just the fixture's pointer; its engine and world live on. The queries below are meant
  // for bare, which was given no physics module.
  world = nullptr;
  engine::Engine bare;
  test::LogCapture log;
  bare.createObject("Crate")->addComponent<engine::BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, -3}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 1.0f));
  // The capture begins before the collider is added, so the single line covers that call and both
  // queries.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.contains("PhysicsWorld"));
}

}  // namespace
