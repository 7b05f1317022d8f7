// The art pipeline's costs: reading the soldier's file, building one from the cache, and a frame
// of ten times the soldiers a battle holds, all walking.
#include <benchmark/benchmark.h>

#include "platform/anim/animation.h"
#include "platform/assets/asset_folders.h"
#include "platform/assets/model_cache.h"
#include "platform/assets/model_import.h"
#include "platform/assets/model_prefab.h"
#include "platform/core/engine.h"

namespace {

const char* kSoldier = "models/soldier.glb";

// The whole file every time: parse, decode the pictures, convert meshes, skin and clips.
void BM_ImportSoldier(benchmark::State& state) {
  std::string path = engine::findAssetFile(kSoldier);
  for (auto _ : state) {
    engine::ModelImport in = engine::importModel(path);
    if (!in.model) state.SkipWithError(in.error.c_str());
    benchmark::DoNotOptimize(in.model);
  }
}
BENCHMARK(BM_ImportSoldier)->Unit(benchmark::kMillisecond);

// One more soldier once the model is cached: objects, renderer and clips, no file reading.
void BM_InstantiateSoldier(benchmark::State& state) {
  engine::Engine e;
  engine::Prefab prefab = engine::modelPrefab(kSoldier);
  for (auto _ : state) {
    engine::GameObject* go = e.instantiate(prefab);
    state.PauseTiming();
    e.destroy(go);
    e.step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateSoldier)->Unit(benchmark::kMicrosecond);

// A frame with N walking soldiers: the clip sampling and pose writes of every skeleton.
void BM_FrameWalkingSoldiers(benchmark::State& state) {
  engine::Engine e;
  engine::Prefab prefab = engine::modelPrefab(kSoldier);
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = e.instantiate(prefab, engine::Vec3(float(i % 20), 0, float(i / 20)),
                                           engine::Quat(1, 0, 0, 0));
    auto* animation = go->getComponent<engine::Animation>();
    animation->setWrapMode(engine::WrapMode::Loop);
    animation->crossFade("walk", 0.3f);
  }
  e.step();
  for (auto _ : state) e.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWalkingSoldiers)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
