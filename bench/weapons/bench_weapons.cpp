// A frame of the player firing an automatic weapon into a wall of props, every frame (ten
// shots for each one a 0.097 s rifle fires): the shot rays, impact effects and sounds, the
// bullet holes (their pool full, so each new hole takes the oldest away) and the spent cases
// (about 300 tumbling at once), with the whole player rig and the physics step around them.
// Also the hole pool alone: a hole joining a full pool, and the quads the renderer draws from,
// at the game's cap and ten times it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/game_layers.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/decal.h"
#include "platform/render/mesh_renderer.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "player/shell_ejection.h"
#include "player/weapon_behavior.h"
#include "scenes/player_rig.h"
#include "scenes/weapon_rig.h"

namespace {

using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr int kRifle = 2;

class FiringRange {
 public:
  FiringRange() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::setStore(&store);
    store.setInt("soundfx", 1);
    engine.addModule(std::make_unique<engine::InputModule>());
    engine.addModule(std::make_unique<engine::PhysicsWorld>());
    engine.addModule(std::make_unique<engine::AudioModule>());
    engine.registerScene("Range", [this](engine::Scene& s) { build(s); });
    engine.loadSceneNow("Range");
    engine.step(150);  // past the level's first seconds: switches and reloads may run
    WeaponBehavior& gun = *rig.weapon1->getComponent<PlayerWeapons>()->weaponAt(kRifle);
    rig.weapon1->getComponent<PlayerWeapons>()->startRoutine("SelectWeapon", kRifle);
    engine.step(60);
    gun.fireRate = 0;  // a shot every frame
    gun.bulletsPerClip = gun.bulletsLeft = 1000000;
    gun.ammo = 0;
    weapon = &gun;
    rig.input->fireHold = true;
    engine.step(400);  // the hole pool fills and the cases reach their steady number
  }
  ~FiringRange() {
    engine::PlayerPrefs::setStore(nullptr);
    engine::setLogSink(nullptr);
  }

  void frame() { engine.step(); }
  int shells() const { return static_cast<int>(engine.findObjectsOfType<ShellEjection>().size()); }
  std::size_t holes() { return engine::DecalPool::of(engine).size(); }

  engine::PrefsStore store;
  engine::Engine engine{engine::EngineConfig{kFrame, false}};
  PlayerRig rig;
  WeaponBehavior* weapon = nullptr;

 private:
  void build(engine::Scene& s) {
    engine::GameObject* ground = s.createObject("Ground");
    ground->setTag("Dirt");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});
    // A wall of crates, barrels and blocks in front of the player, every surface kind.
    const char* tags[] = {"Wood", "Metal", "Stone", "Dirt", "Glass"};
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 12; ++col) {
        engine::GameObject* prop = engine::createPrimitive(engine::PrimitiveType::Box, "Prop");
        prop->transform().setPosition({-3.025f + 0.55f * static_cast<float>(col),
                                       0.275f + 0.55f * static_cast<float>(row), 5});
        prop->transform().setLocalScale({0.55f, 0.55f, 0.55f});
        prop->setTag(tags[(row + col) % 5]);
        prop->setLayer(row % 2 ? layers::kSightBlockProps : layers::kSightBlock);
        prop->addComponent<engine::BoxCollider>();
      }
    }
    PlayerRigSetup setup;
    setup.position = {0, 1.2f, 0};
    setup.weapons.allGunsOwned = true;
    rig = scenes::buildPlayerRig(s, setup);
  }
};

FiringRange& range() {
  static FiringRange r;
  return r;
}

void BM_AutomaticFireFrame(benchmark::State& state) {
  FiringRange& r = range();
  const int before = r.weapon->bulletsLeft;
  for (auto _ : state) r.frame();
  state.counters["shots"] =
      static_cast<double>(before - r.weapon->bulletsLeft) / static_cast<double>(state.iterations());
  state.counters["cases"] = r.shells();
  state.counters["holes"] = static_cast<double>(r.holes());
}
BENCHMARK(BM_AutomaticFireFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The hole pool at its cap: a hole joins (the oldest goes), then the quads are built for the
// renderer, as every frame does once.
void BM_FullHolePool(benchmark::State& state) {
  engine::Engine e;
  const auto cap = static_cast<std::size_t>(state.range(0));
  engine::DecalPool& pool = engine::DecalPool::of(e);
  pool.setCapacity(cap);
  auto picture = std::make_shared<engine::Texture>(4, 4);
  auto makeHole = [&](int i) {
    engine::GameObject* holder = e.createObject("Holder");
    engine::GameObject* hole = e.createObject("Hole", holder);
    hole->transform().setPosition({static_cast<float>(i % 50) * 0.1f, 1, 5});
    auto* decal = hole->addComponent<engine::Decal>();
    decal->texture = picture;
    decal->removeWith = holder;
  };
  for (std::size_t i = 0; i < cap; ++i) makeHole(static_cast<int>(i));
  std::vector<engine::DecalPool::Batch> batches;
  int i = 0;
  double joinSeconds = 0, buildSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    makeHole(i++);
    const auto t1 = std::chrono::steady_clock::now();
    pool.buildBatches(batches);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(batches.data());
    state.PauseTiming();
    e.step();  // the taken-away holes go at the end of the frame
    state.ResumeTiming();
    joinSeconds += std::chrono::duration<double>(t1 - t0).count();
    buildSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["join_us"] = joinSeconds / n * 1e6;
  state.counters["quads_us"] = buildSeconds / n * 1e6;
  state.counters["holes"] = static_cast<double>(pool.size());
}
BENCHMARK(BM_FullHolePool)->Arg(scenes::kBulletMarkCap)->Arg(10 * scenes::kBulletMarkCap);

}  // namespace

BENCHMARK_MAIN();
