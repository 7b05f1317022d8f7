// Physics queries and stepping on one level-sized world: 2,000 static boxes, 200 bodies.
// Every ray benchmark also checks its hits ray by ray against an exact reference and prints
// the count of first hits more than 1 cm off ("disagreements"; the goal is 0).
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/physics/ray_reference.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using engine::Vec3;

// Also the item count per iteration in the ray benchmarks, so the reported rate is rays per
// second.
constexpr int kRays = 10000;
constexpr int kCasts = 1000;
// The reference, the engine and Bullet must all use this one length. A longer ray on one side
// could find hits the other cannot reach, and they would count as disagreements.
constexpr float kRayLength = 100.0f;

struct Ray {
  // The direction has unit length, so a distance along the ray is in metres and the far end is
  // origin + direction * length.
  Vec3 origin, direction;
};

class World {
 public:
  // Built on the first call and then shared by every benchmark in the process. Each benchmark
  // calls this before its timed loop, so the costly set-up is not measured, and repeated runs do
  // not rebuild it.
  static World& get() {
    static World world;
    return world;
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  // `expected` and `inside` run parallel to this vector: index i means the same ray in all three.
  std::vector<Ray> rays;
  std::vector<Ray> casts;
  std::vector<bench::ReferenceHit> expected;  // per ray, from the reference
  std::vector<bool> inside;                   // per ray: its origin is in some collider
  int startsInside = 0;

 private:
  World() {
    physics = engine.addModule(std::make_unique<engine::PhysicsWorld>());
    // A fixed seed, so the boxes, bodies and rays are drawn alike in each run. Adding or moving a
    // draw changes everything drawn after it.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    engine::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider>()->setSize({220, 1, 220});
    // Starts at 1 because the ground is the first of the 2,000 static boxes.
    for (int i = 1; i < 2000; ++i) {
      engine::GameObject* go = engine.createObject("Crate");
      go->transform().setPosition({uniform(-100, 100), uniform(0, 20), uniform(-100, 100)});
      go->transform().setRotation(engine::euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
      go->addComponent<engine::BoxCollider>()->setSize(
          {uniform(0.5f, 4), uniform(0.5f, 4), uniform(0.5f, 4)});
    }
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* go = engine.createObject("Body");
      // Starts above the highest crate centre, y = 20, so the bodies fall onto the scene during
      // the settling steps.
      go->transform().setPosition({uniform(-100, 100), uniform(22, 30), uniform(-100, 100)});
      go->addComponent<engine::Rigidbody>();
      // Shapes take turns by index: 67 boxes, 67 spheres and 66 capsules, each at its default
      // size.
      if (i % 3 == 0) {
        go->addComponent<engine::BoxCollider>();
      } else if (i % 3 == 1) {
        go->addComponent<engine::SphereCollider>();
      } else {
        go->addComponent<engine::CapsuleCollider>();
      }
    }
    for (int i = 0; i < kRays; ++i) {
      Vec3 o(uniform(-100, 100), uniform(0.5f, 25), uniform(-100, 100));
      Vec3 d = engine::normalized(Vec3(uniform(-1, 1), uniform(-0.5f, 0.5f), uniform(-1, 1)));
      // A zero vector has no direction to cast along, so it is replaced by +x.
      rays.push_back({o, d == Vec3(0.0f) ? Vec3(1, 0, 0) : d});
    }
    for (int i = 0; i < kCasts; ++i) {
      Vec3 o(uniform(-100, 100), uniform(0.5f, 5), uniform(-100, 100));
      // Level directions only, unlike the rays above, which may also slope up or down.
      Vec3 d = engine::normalized(Vec3(uniform(-1, 1), 0, uniform(-1, 1)));
      casts.push_back({o, d == Vec3(0.0f) ? Vec3(1, 0, 0) : d});
    }
    // A second of play: the bodies land and the broadphase sorts its static boxes.
    for (int i = 0; i < 50; ++i) physics->step(0.02f);
    // The world stands still from here until the stepping benchmark, registered last.
    bench::RayReference reference(engine);
    // Runs after the settling steps because the answers are stored once and not refreshed. They
    // hold only while no collider moves.
    for (const Ray& r : rays) {
      expected.push_back(reference.raycast(r.origin, r.direction, kRayLength));
      inside.push_back(reference.contains(r.origin));
      // Adds 1 for true and 0 for false, giving the number of rays that start inside a collider.
      startsInside += inside.back();
    }
  }
};

// Rays whose first hit is more than 1 cm from the reference's (`distance(i)` is negative on a
// miss), in all and among the rays that start inside a collider.
struct Disagreements {
  int all = 0;
  int fromInside = 0;
};

// Calls `distance` once per ray and compares the result with the stored reference. It takes any
// callable from ray index to distance, so the engine and both Bullet modes are judged by the same
// rule.
template <class Distance>
Disagreements countDisagreements(const World& w, Distance&& distance) {
  Disagreements count;
  for (std::size_t i = 0; i < w.rays.size(); ++i) {
    float d = distance(i);
    const bench::ReferenceHit& e = w.expected[i];
    // A distance of 0 still counts as a hit; only a negative one is a miss.
    if (!bench::disagree(d >= 0.0f, d, e.collider != nullptr, e.distance, kRayLength)) continue;
    ++count.all;
    count.fromInside += w.inside[i];
  }
  return count;
}

void report(benchmark::State& state, const Disagreements& d) {
  state.counters["disagreements"] = d.all;
  state.counters["from_inside"] = d.fromInside;
}

// Bullet's closest hit along a ray, as a distance (negative: none).
float bulletDistance(btCollisionWorld* bullet, const Ray& r, bool exact) {
  btVector3 from(r.origin.x, r.origin.y, r.origin.z);
  Vec3 end = r.origin + r.direction * kRayLength;
  btVector3 to(end.x, end.y, end.z);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // Selects Bullet's GJK convex cast; without the flag the callback keeps its default ray test.
  if (exact) cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  bullet->rayTest(from, to, cb);
  // Bullet reports the hit as a fraction of the segment from `from` to `to`, so 0.25 becomes 25 m.
  return cb.hasHit() ? cb.m_closestHitFraction * kRayLength : -1.0f;
}

// Follows the same convention as bulletDistance(), negative for a miss, so both can be passed to
// countDisagreements().
float engineDistance(World& w, const Ray& r) {
  engine::RaycastHit hit;
  bool found =
      w.physics->raycast(r.origin, r.direction, &hit, kRayLength, engine::Physics::kAllLayers,
                         engine::QueryTriggerInteraction::UseGlobal);
  return found ? hit.distance : -1.0f;
}

void BM_RaycastEngine(benchmark::State& state) {
  World& w = World::get();
  int hits = 0;
  for (auto _ : state) {
    // Reset each iteration so that the counter shows the hits of one pass over the rays, not a sum
    // that grows with the iteration count.
    hits = 0;
    for (const Ray& r : w.rays) hits += engineDistance(w, r) >= 0.0f;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
  // The check casts every ray again after the timed loop, so it adds nothing to the measured time.
  report(state, countDisagreements(w, [&](std::size_t i) { return engineDistance(w, w.rays[i]); }));
  state.counters["starts_inside"] = w.startsInside;
  // Hits at the reference's distance on another collider: two surfaces within 1 cm of each other.
  int otherCollider = 0;
  for (std::size_t i = 0; i < w.rays.size(); ++i) {
    engine::RaycastHit hit;
    const Ray& r = w.rays[i];
    if (w.physics->raycast(r.origin, r.direction, &hit, kRayLength, engine::Physics::kAllLayers,
                           engine::QueryTriggerInteraction::UseGlobal)) {
      // Counts rays that both sides hit but on different colliders. A ray the reference misses
      // adds nothing, and distances are not compared here.
      otherCollider += w.expected[i].collider && hit.collider != w.expected[i].collider;
    }
  }
  state.counters["other_collider"] = otherCollider;
}
BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMillisecond);

void BM_RaycastBullet(benchmark::State& state) {
  World& w = World::get();
  // Queries the Bullet world inside the engine's physics module directly, so both benchmarks cast
  // the same rays at the same colliders and the gap between them is not due to the scene.
  btCollisionWorld* bullet = w.physics->bulletWorld();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : w.rays) hits += bulletDistance(bullet, r, false) >= 0.0f;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
  report(state, countDisagreements(
                    w, [&](std::size_t i) { return bulletDistance(bullet, w.rays[i], false); }));
}
BENCHMARK(BM_RaycastBullet)->Unit(benchmark::kMillisecond);

// Bullet's GJK ray test: exact on boxes, but it hits the collider a ray starts in.
void BM_RaycastBulletExact(benchmark::State& state) {
  World& w = World::get();
  btCollisionWorld* bullet = w.physics->bulletWorld();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : w.rays) hits += bulletDistance(bullet, r, true) >= 0.0f;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
  report(state, countDisagreements(
                    w, [&](std::size_t i) { return bulletDistance(bullet, w.rays[i], true); }));
  // Compares Bullet's two modes with each other rather than with the reference, using the same 1
  // cm rule. This is untimed too.
  int fastVsExact = 0;
  for (const Ray& r : w.rays) {
    float fast = bulletDistance(bullet, r, false), exact = bulletDistance(bullet, r, true);
    fastVsExact += bench::disagree(fast >= 0.0f, fast, exact >= 0.0f, exact, kRayLength);
  }
  state.counters["fast_vs_exact"] = fastVsExact;
}
BENCHMARK(BM_RaycastBulletExact)->Unit(benchmark::kMillisecond);

void BM_CapsuleCastEngine(benchmark::State& state) {
  World& w = World::get();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : w.casts) {
      // A fresh result for each cast. Only whether something was hit is counted; the details are
      // not read.
      engine::RaycastHit hit;
      // A standing soldier's capsule looking 20 m ahead.
      hits += w.physics->capsuleCast(r.origin, r.origin + Vec3(0, 1, 0), 0.4f, r.direction, &hit,
                                     20.0f, engine::Physics::kAllLayers,
                                     engine::QueryTriggerInteraction::UseGlobal);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kCasts);
  state.counters["hits"] = hits;
}
BENCHMARK(BM_CapsuleCastEngine)->Unit(benchmark::kMillisecond);

// Moves the shared world on, and each further run continues from where the last one stopped. The
// stored reference answers are not recomputed, so a ray benchmark run after this one would be
// checked against old positions.
void BM_StepWorld(benchmark::State& state) {
  World& w = World::get();
  for (auto _ : state) w.physics->fixedStep(w.engine);
  state.SetItemsProcessed(state.iterations());
}
// Benchmarks run in the order they are registered, so new ones that rely on the resting world
// belong above this line.
BENCHMARK(BM_StepWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
