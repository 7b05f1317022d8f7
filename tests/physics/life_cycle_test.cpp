// Every collider, body and joint leaves the world when it is switched off or destroyed, however
// that comes about, and the world keeps no pointer to it afterwards (run under ASan).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <string>

#include "platform/physics/fixed_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"
#include "tests/physics/physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vec3;

enum class Kind { Box, Sphere, Capsule, Mesh, Terrain, Trigger, Controller, Body, JointedBody };
enum class Way {
  DisableComponent,  // the collider or body switched off
  DeactivateObject,
  DestroyComponent,
  DestroyObject,
  DestroyThenDeactivate,  // destroy, then switched off in the same frame
  DeactivateThenDestroy,
};

struct LifeCase {
  const char* name;
  Kind kind;
  Way way;
};

class LifeCycle : public test::PhysicsTest, public ::testing::WithParamInterface<LifeCase> {
 protected:
  // Builds the thing at (0, 0, 5), in front of a ray from the origin along +Z.
  engine::Component* build(Kind kind) {
    GameObject* go = make("Thing", {0, 0, 5});
    switch (kind) {
      case Kind::Box:
        return go->addComponent<engine::BoxCollider>();
      case Kind::Sphere:
        return go->addComponent<engine::SphereCollider>();
      case Kind::Capsule:
        return go->addComponent<engine::CapsuleCollider>();
      case Kind::Mesh: {
        auto* mesh = go->addComponent<engine::MeshCollider>();
        mesh->setMesh(
            {{{-1, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -0.5f}, {-1, 1, -0.5f}}, {0, 2, 1, 0, 3, 2}});
        return mesh;
      }
      case Kind::Terrain: {
        go->transform().setPosition({-2, -1, 3});
        auto* terrain = go->addComponent<engine::TerrainCollider>();
        engine::HeightGrid grid;
        grid.columns = grid.rows = 2;
        grid.size = {4, 4};
        grid.heights = {0, 0, 2, 2};  // a ramp the ray runs into
        terrain->setGrid(grid);
        return terrain;
      }
      case Kind::Trigger: {
        auto* box = go->addComponent<engine::BoxCollider>();
        box->setIsTrigger(true);
        return box;
      }
      case Kind::Controller:
        return go->addComponent<engine::CharacterController>();
      case Kind::Body:
      case Kind::JointedBody: {
        auto* body = go->addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        go->addComponent<engine::SphereCollider>();
        if (kind == Kind::JointedBody) {
          engine::Rigidbody* anchor = floatingSphere("Anchor", {3, 0, 5}, 0.2f);
          go->addComponent<engine::FixedJoint>()->setConnectedBody(anchor);
        }
        return body;
      }
    }
    return nullptr;
  }
};

TEST_P(LifeCycle, LeavesTheWorldAndLeavesNothingBehind) {
  const LifeCase& c = GetParam();
  auto* visitor = floatingSphere("Visitor", {0, 0, 5}, 0.3f);  // overlapping: pairs exist
  visitor->gameObject().addComponent<test::PhysicsRecorder>();
  int colliders = world->colliderCount(), bodies = world->bodyCount();
  engine::Component* thing = build(c.kind);
  GameObject& go = thing->gameObject();
  steps(2);
  visitor->transform().setPosition({0, 10, 5});  // out of the ray's way
  steps(1);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
  switch (c.way) {
    case Way::DisableComponent:
      thing->setEnabled(false);
      break;
    case Way::DeactivateObject:
      go.setActive(false);
      break;
    case Way::DestroyComponent:
      engine::destroy(thing);
      break;
    case Way::DestroyObject:
      engine::destroy(&go);
      break;
    case Way::DestroyThenDeactivate:
      engine::destroy(&go);
      go.setActive(false);
      break;
    case Way::DeactivateThenDestroy:
      go.setActive(false);
      engine::destroy(&go);
      break;
  }
  engine.step(1);  // destroys take effect at the end of the frame
  steps(2);
  // A body switched off or destroyed on its own leaves its sphere behind as a plain collider.
  bool isBody = c.kind == Kind::Body || c.kind == Kind::JointedBody;
  bool sphereStays = isBody && (c.way == Way::DisableComponent || c.way == Way::DestroyComponent);
  int anchor = c.kind == Kind::JointedBody ? 1 : 0;
  engine::RaycastHit hit;
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f), sphereStays);
  if (sphereStays) {
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
  }
  EXPECT_EQ(world->bodyCount(), bodies + anchor);
  EXPECT_EQ(world->colliderCount(), colliders + anchor + (sphereStays ? 1 : 0));
  EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 0);
}

std::vector<LifeCase> lifeCases() {
  const std::pair<const char*, Kind> kinds[] = {{"Box", Kind::Box},
                                                {"Sphere", Kind::Sphere},
                                                {"Capsule", Kind::Capsule},
                                                {"Mesh", Kind::Mesh},
                                                {"Terrain", Kind::Terrain},
                                                {"Trigger", Kind::Trigger},
                                                {"Controller", Kind::Controller},
                                                {"Body", Kind::Body},
                                                {"JointedBody", Kind::JointedBody}};
  const std::pair<const char*, Way> ways[] = {
      {"Disabled", Way::DisableComponent},
      {"Deactivated", Way::DeactivateObject},
      {"ComponentDestroyed", Way::DestroyComponent},
      {"ObjectDestroyed", Way::DestroyObject},
      {"DestroyedThenDeactivated", Way::DestroyThenDeactivate},
      {"DeactivatedThenDestroyed", Way::DeactivateThenDestroy}};
  static std::vector<std::string> names;
  names.reserve(std::size(kinds) * std::size(ways));
  std::vector<LifeCase> cases;
  for (const auto& [kindName, kind] : kinds) {
    for (const auto& [wayName, way] : ways) {
      names.push_back(std::string(kindName) + wayName);
      cases.push_back({names.back().c_str(), kind, way});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Physics, LifeCycle, ::testing::ValuesIn(lifeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A collider taken out from under its body and the body gone in the same frame, before the
// world looked again: the collider must not keep naming the body.
TEST_F(LifeCycle, AColliderMovedOutFromUnderADestroyedBodyNamesNoBody) {
  auto* body = floatingSphere("Cart", {0, 0, -20}, 0.5f);
  GameObject* shield = box("Shield", {0, 0, 5}, {1, 1, 1});
  shield->transform().setParent(&body->transform());
  steps(1);
  auto* collider = shield->getComponent<engine::BoxCollider>();
  ASSERT_EQ(collider->attachedRigidbody(), body);
  shield->transform().setParent(nullptr);
  engine::destroy(&body->gameObject());
  engine.step(1);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.collider, collider);
  EXPECT_EQ(hit.rigidbody, nullptr);
  steps(2);  // and the world goes on with it
  EXPECT_EQ(world->bodyCount(), 0);
}

}  // namespace
