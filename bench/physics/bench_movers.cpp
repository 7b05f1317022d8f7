// The fixed step of a battle: 27, 100 or 200 soldiers' character controllers walking among
// buildings and crates (each moves every step), a rigid-body player always on the move, then
// the world's step. Prints ms per step and the cost per mover, which should stay flat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::Vec3;

// Only move() uses this: fixedStep(engine) is not passed it, so a change here alters how far the
// soldiers walk and fall per step, not how far the physics world advances.
constexpr float kStep = 0.02f;
constexpr float kHalfSize = 100.0f;  // the level spans 200 m x 200 m

// One soldier's walking state, carried from step to step. The controller belongs to its game
// object, so copying a Mover copies only the pointer.
struct Mover {
  engine::CharacterController* controller = nullptr;
  Vec3 heading{1, 0, 0};
  float speed = 2.0f;
  // Metres per second along y, so it is negative while falling.
  float fallSpeed = 0.0f;
  int turnIn = 0;  // steps until the next change of heading
};

class Battle {
 public:
  // Buildings and crates go in before the player and soldiers because clearSpot() queries the
  // physics world for free room. Soldiers come last, so every soldier count draws the same
  // buildings, crates and player spot from the seeded generator.
  explicit Battle(int soldiers) {
    physics = engine.addModule(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    // The slab is 220 m wide and 1 m thick, centred at y = -0.5, so its top is y = 0. The 10 m
    // margin on each side keeps ground under a soldier who oversteps the limit before move() turns
    // him back.
    ground->addComponent<engine::BoxCollider>()->setSize(
        {2 * kHalfSize + 20, 1, 2 * kHalfSize + 20});
    for (int i = 0; i < 300; ++i) {
      Vec3 size(uniform(4, 12), uniform(3, 10), uniform(4, 12));
      // Half the height as the centre's y rests the base on the ground: a 6 m building is centred
      // at y = 3.
      addBox("Building",
             {uniform(-kHalfSize, kHalfSize), size.y / 2, uniform(-kHalfSize, kHalfSize)}, size,
             uniform(0, 90));
    }
    for (int i = 0; i < 1000; ++i) {
      Vec3 size(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2));
      addBox("Crate", {uniform(-kHalfSize, kHalfSize), size.y / 2, uniform(-kHalfSize, kHalfSize)},
             size, uniform(0, 90));
    }
    engine::GameObject* player = engine.createObject("Player");
    player->transform().setPosition(clearSpot());
    playerBody = player->addComponent<engine::Rigidbody>();
    playerBody->setFreezeRotation(true);
    player->addComponent<engine::CapsuleCollider>()->setRadius(0.4f);
    for (int i = 0; i < soldiers; ++i) {
      engine::GameObject* go = engine.createObject("Soldier");
      go->transform().setPosition(clearSpot());
      Mover m;
      m.controller = go->addComponent<engine::CharacterController>();
      m.controller->setRadius(0.4f);
      m.controller->setHeight(1.8f);
      m.speed = uniform(1.5f, 4.0f);
      turn(m);
      movers.push_back(m);
    }
    // Settle: everyone lands on the ground before the clock starts.
    for (int i = 0; i < 50; ++i) step();
  }

  // Times two phases split at `moved`. Setting the player's velocity falls in the second, so it
  // counts towards stepMs.
  void step() {
    auto start = std::chrono::steady_clock::now();
    for (Mover& m : movers) move(m);
    auto moved = std::chrono::steady_clock::now();
    ++steps;
    // At 0.01 rad a step the player's direction comes full circle in about 628 steps.
    float angle = 0.01f * static_cast<float>(steps);
    Vec3 v = playerBody->velocity();
    // Set anew each step so that friction or a bump cannot bring the player to rest. The old v.y
    // is kept, or gravity would be cancelled every step.
    playerBody->setVelocity({3 * std::cos(angle), v.y, 3 * std::sin(angle)});
    physics->fixedStep(engine);
    moveMs += std::chrono::duration<double, std::milli>(moved - start).count();
    stepMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - moved).count();
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  engine::Rigidbody* playerBody = nullptr;
  std::vector<Mover> movers;
  int steps = 0;
  double moveMs = 0.0, stepMs = 0.0;  // the controllers' moves and the world's step

 private:
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  void addBox(const char* name, const Vec3& position, const Vec3& size, float yaw) {
    engine::GameObject* go = engine.createObject(name);
    go->transform().setPosition(position);
    go->transform().setRotation(engine::euler(0, yaw, 0));
    go->addComponent<engine::BoxCollider>()->setSize(size);
  }

  // Draws spots until one is free, so it would not return in a level with no room left. The test
  // capsule reaches down to 1 - 0.4 - 0.5 = 0.1, just above the ground's top, so the ground itself
  // does not rule a spot out.
  Vec3 clearSpot() {
    for (;;) {
      Vec3 p(uniform(-kHalfSize, kHalfSize), 1.0f, uniform(-kHalfSize, kHalfSize));
      if (!physics->checkCapsule(p + Vec3(0, -0.4f, 0), p + Vec3(0, 1.5f, 0), 0.5f,
                                 engine::Physics::kAllLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        return p;
      }
    }
  }

  void turn(Mover& m) {
    float angle = uniform(0, 6.2831853f);
    m.heading = {std::cos(angle), 0, std::sin(angle)};
    // Between 50 and 250 steps, which is 1 to 5 seconds of walking at kStep.
    m.turnIn = static_cast<int>(uniform(50, 250));
  }

  void move(Mover& m) {
    // Cleared before gravity is added, so a grounded soldier still gets a small downward push each
    // step: 9.81 * 0.02 * 0.02, about 4 mm.
    if (m.controller->isGrounded()) m.fallSpeed = 0.0f;
    m.fallSpeed -= 9.81f * kStep;
    Vec3 motion = m.heading * (m.speed * kStep) + Vec3(0, m.fallSpeed * kStep, 0);
    std::uint32_t flags = m.controller->move(motion);
    Vec3 p = m.controller->transform().position();
    bool outside = std::fabs(p.x) > kHalfSize || std::fabs(p.z) > kHalfSize;
    // The countdown stands first in the condition so that it runs on every step, whatever the
    // other tests say.
    if (--m.turnIn <= 0 || (flags & engine::kCollisionSides) || outside) turn(m);
    // Replaces the random heading turn() has just picked with one towards the centre. Outside
    // means x or z is beyond 100, so the vector is never zero.
    if (outside) m.heading = engine::normalized(Vec3(-p.x, 0, -p.z));
  }

  // The fixed seed repeats the layout and the draws from run to run. Turns during the timed steps
  // draw from it too.
  std::mt19937 rng_{11};
};

void BM_StepMovers(benchmark::State& state) {
  int soldiers = static_cast<int>(state.range(0));
  Battle battle(soldiers);  // built afresh for each run, outside the timed loop
  // Drops the time the 50 settling steps added in the constructor.
  battle.moveMs = battle.stepMs = 0.0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) battle.step();
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  double perStep = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["ms_per_step"] = perStep;
  state.counters["us_per_mover"] = perStep * 1000.0 / soldiers;
  // Where it goes: the moves (queries) and the world's step, per mover.
  double perMover = 1000.0 / (static_cast<double>(state.iterations()) * soldiers);
  state.counters["move_us"] = battle.moveMs * perMover;
  state.counters["world_us"] = battle.stepMs * perMover;
}
BENCHMARK(BM_StepMovers)->Arg(27)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
