// Test support: an engine with a physics world and helpers that build bodies and colliders.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/log_capture.h"

namespace test {

// Writes every physics callback it receives as "hook:other", in order.
class PhysicsRecorder : public engine::Component {
 public:
  // The collision hooks use the overload that also keeps the Collision; the trigger hooks pass
  // just a name, so they leave lastCollision untouched.
  void onCollisionEnter(const engine::Collision& c) override { note("collisionEnter", c); }
  void onCollisionStay(const engine::Collision& c) override { note("collisionStay", c); }
  void onCollisionExit(const engine::Collision& c) override { note("collisionExit", c); }
  void onTriggerEnter(engine::Collider& c) override { note("triggerEnter", c.name()); }
  void onTriggerStay(engine::Collider& c) override { note("triggerStay", c.name()); }
  void onTriggerExit(engine::Collider& c) override { note("triggerExit", c.name()); }
  void onControllerColliderHit(const engine::ControllerColliderHit& h) override {
    note("controllerHit", h.collider->name());
    // A later hit on a collider of the same name replaces the earlier one, so colliders a test
    // must tell apart need different names.
    hits[h.collider->name()] = h;
  }

  // Compares whole entries, so the argument needs both halves: "triggerEnter:Water" can match,
  // "triggerEnter" alone gives 0.
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : journal) n += e == entry;
    return n;
  }

  std::vector<std::string> journal;
  engine::Collision lastCollision;
  std::map<std::string, engine::ControllerColliderHit> hits;  // the latest per collider name

 private:
  // Reads the name through c.gameObject, which must therefore not be null. Enter, stay and exit
  // all end here, so after an exit lastCollision holds the exit's data.
  void note(const char* hook, const engine::Collision& c) {
    note(hook, c.gameObject->name());
    lastCollision = c;
  }
  void note(const char* hook, const std::string& other) {
    journal.push_back(std::string(hook) + ":" + other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The engine takes ownership through the unique_ptr, so world is a plain pointer that must not
  // be deleted.
  PhysicsTest() { world = engine.addModule(std::make_unique<engine::PhysicsWorld>()); }

  engine::GameObject* make(const std::string& name, const engine::Vec3& position, int layer = 0) {
    engine::GameObject* go = engine.createObject(name);
    // Set before the caller can add a collider, so the shape starts out where the test wants it.
    go->transform().setPosition(position);
    go->setLayer(layer);
    return go;
  }

  engine::GameObject* box(const std::string& name, const engine::Vec3& position,
                          const engine::Vec3& size, int layer = 0) {
    engine::GameObject* go = make(name, position, layer);
    // The size is the full extent: depth 1 centred at z 5 spans 4.5 to 5.5.
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
  }

  // Flat ground with its top face at y = 0.
  engine::GameObject* ground(float halfSize = 50.0f) {
    return box("Ground", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize});
  }

  engine::Rigidbody* dynamicBox(const std::string& name, const engine::Vec3& position,
                                const engine::Vec3& size = engine::Vec3(1.0f), int layer = 0) {
    engine::GameObject* go = make(name, position, layer);
    auto* body = go->addComponent<engine::Rigidbody>();
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return body;
  }

  engine::Rigidbody* floatingSphere(const std::string& name, const engine::Vec3& position,
                                    float radius = 0.5f) {
    engine::GameObject* go = make(name, position);
    auto* body = go->addComponent<engine::Rigidbody>();
    // Without gravity the sphere hangs where it was put until a test pushes it or turns gravity
    // on.
    body->setUseGravity(false);
    go->addComponent<engine::SphereCollider>()->setRadius(radius);
    return body;
  }

  // Advances the engine by whole fixed steps (0.02 s each).
  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      world->fixedStep(engine);
    }
  }
  // Converts at 60 engine steps a second. The cast truncates, so the added 0.5 rounds to the
  // nearest count: 0.5 s gives 30.5, cut to 30.
  void seconds(float s) { engine.step(static_cast<int>(s * 60.0f + 0.5f)); }

  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
};

}  // namespace test
