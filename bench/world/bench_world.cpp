// One blast among many targets: the overlap, a line test per target, the damage message and
// the push. A battle has up to about ten soldiers and props in a barrel's reach; the benchmark
// runs 10 and 100 (ten times that), half of them sheltered by walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "world/blast.h"

namespace {

using engine::Vec3;

class Target : public engine::Component {
 public:
  int hits = 0;
  void ApplyDamage(float) { ++hits; }
  static void describe(engine::Methods<Target>& m) {
    m.message("ApplyDamage", &Target::ApplyDamage);
  }
};

struct Range {
  engine::Engine engine;
  engine::GameObject* barrel = nullptr;

  explicit Range(int targets) {
    engine.addModule(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});
    barrel = engine.createObject("Barrel");
    barrel->setLayer(layers::kSightBlockProps);
    auto* box = barrel->addComponent<engine::BoxCollider>();
    box->setSize({0.62f, 0.92f, 0.62f});
    box->setCenter({0, 0.46f, 0});
    for (int i = 0; i < targets; ++i) {
      const float a = static_cast<float>(i) * 2.399f;  // golden angle: spread round the barrel
      const float r = 1.5f + 5.0f * static_cast<float>(i % 10) / 10.0f;
      const Vec3 at{r * std::sin(a), 0.9f, r * std::cos(a)};
      engine::GameObject* soldier = engine.createObject("Soldier");
      soldier->setLayer(i % 3 == 0 ? layers::kSightBlockProps : layers::kEnemy);
      soldier->transform().setPosition(at);
      soldier->addComponent<engine::CapsuleCollider>()->setRadius(0.4f);
      soldier->addComponent<Target>();
      if (i % 3 == 1) soldier->addComponent<engine::Rigidbody>()->setIsKinematic(true);
      if (i % 2 == 0) {  // a wall between it and the barrel
        engine::GameObject* wall = engine.createObject("Wall");
        wall->transform().setPosition(at * 0.6f);
        wall->addComponent<engine::BoxCollider>()->setSize({0.6f, 2, 0.6f});
      }
    }
    engine.step(2);  // every collider registered and placed
  }
};

void BM_Blast(benchmark::State& state) {
  Range range(static_cast<int>(state.range(0)));
  Blast blast;
  blast.source = range.barrel;
  blast.reach = blast.pushRadius = blast.falloffRadius = 7;
  blast.blastForce = 15;
  blast.mask = ~0;
  blast.damage = 200;
  for (auto _ : state) blast.explode();
  state.counters["targets"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Blast)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
