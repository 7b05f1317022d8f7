// Frames per second of the demo scene with 500 extra lit objects in a 1280 x 720 window; the
// battle level's benchmarks are in battle_bench.cpp.
//
// It opens a real window, so it must run under a display; on CI and headless machines:
//   xvfb-run -a -s '-screen 0 1280x720x24' bench_render
// Build it in Release for figures worth comparing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/render/bench_window.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "scenes/demo/demo_scene.h"

using namespace engine;

namespace {

constexpr int kObjects = 500;

// 25 x 20 shapes on the ground in front of the camera: four meshes times three materials, so the
// renderer gets twelve instanced batches.
void addCrowd(Scene& scene) {
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                  PrimitiveType::Cylinder};
  const MaterialPtr materials[] = {Material::create({0.8f, 0.3f, 0.2f, 1}),
                                   Material::create({0.2f, 0.6f, 0.3f, 1}),
                                   Material::create({0.3f, 0.4f, 0.9f, 1})};
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = scene.createObject("Crowd");
    go->addComponent<MeshFilter>(Mesh::primitive(shapes[i % 4]));
    go->addComponent<MeshRenderer>(materials[(i / 4) % 3]);
    float x = -12.0f + (i % 25);
    float z = -3.0f + (i / 25) * 1.1f;
    go->transform().setPosition({x, 0.3f, z});
    go->transform().setLocalScale(Vec3(0.3f));
    go->transform().setEulerAngles({0, float(i * 37 % 360), 0});
  }
}

void BM_DemoScene500(benchmark::State& state) {
  bench::BenchWindow* f = bench::benchWindow();
  if (!f) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  f->engine.registerScene("Bench", [](Scene& scene) {
    buildDemoScene(scene);
    addCrowd(scene);
  });
  f->engine.loadSceneNow("Bench");
  bool shadows = state.range(0) != 0;
  for (Light* light : Light::allLights(f->engine)) {
    if (light->type == LightType::Directional) {
      light->shadows = shadows ? LightShadows::Soft : LightShadows::None;
    }
  }
  f->engine.step(3);  // the first frames compile shaders and upload meshes
  for (auto _ : state) f->engine.step();
  const RenderStats& s = f->render->stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_DemoScene500)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("softShadows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

}  // namespace

// The window and the scene go before the program's statics do.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench::closeBenchWindow();
  benchmark::Shutdown();
  return 0;
}
