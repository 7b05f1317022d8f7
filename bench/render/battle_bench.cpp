// The battle level in a 1280 x 720 window: the shadow pass with and without its culling, and the
// level dressed with the game's art and 30 animated skinned soldiers beside the bare one.
//   xvfb-run -a -s '-screen 0 1280x720x24' bench_render --benchmark_filter=Battle|Shadow
// "Time" is the wall clock; "CPU" is the whole process, the software renderer's threads included:
// the work a frame takes, which other programs on the machine do not change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>

#include "bench/render/bench_window.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_cache.h"
#include "platform/assets/model_prefab.h"
#include "platform/assets/texture_cache.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "scenes/game_scenes.h"

using namespace engine;

namespace {

constexpr int kSoldiers = 30;
constexpr const char* kSoldierModel = "models/soldier.glb";

// The game's own switch: "Quality" 1 lights the sun brightly and gives it soft shadows.
void loadBattle(bench::BenchWindow& w, const char* scene, bool shadows) {
  PlayerPrefs::setInt("Quality", shadows ? 1 : 0);
  w.engine.loadSceneNow(scene);
  bench::warmUp(w);
}

Light* sun(Engine& engine) {
  for (Light* l : Light::allLights(engine)) {
    if (l->type == LightType::Directional) return l;
  }
  return nullptr;
}

void report(benchmark::State& state, const RenderStats& s) {
  state.counters["draws"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["skinned"] = s.skinnedInstances;
  state.counters["casters"] = s.shadowCasters;
  state.counters["culled"] = s.shadowCastersCulled;
}

// Frames of two set-ups taken in turns (set(false) then set(true) before each), so the load of
// other programs on the machine weighs on both alike; counters give each one's milliseconds a
// frame and their ratio.
template <class Set>
void alternate(benchmark::State& state, bench::BenchWindow& w, Set set) {
  using Clock = std::chrono::steady_clock;
  double seconds[2] = {0, 0};
  int frames[2] = {0, 0};
  int turn = 0;
  for (auto _ : state) {
    int which = turn++ & 1;
    set(which == 1);
    Clock::time_point start = Clock::now();
    w.engine.step();
    seconds[which] += std::chrono::duration<double>(Clock::now() - start).count();
    ++frames[which];
  }
  if (frames[0] == 0 || frames[1] == 0) return;
  double a = seconds[0] / frames[0], b = seconds[1] / frames[1];
  state.counters["msA"] = a * 1000;
  state.counters["msB"] = b * 1000;
  state.counters["ratioBA"] = b / a;
}

// Boxes on a 1 km square around the level: a battle's props at ten times their number, most far
// outside the part of the world the sun's shadow map covers.
void scatterCasters(Engine& engine, int count) {
  auto material = Material::create({0.5f, 0.45f, 0.4f, 1});
  for (int i = 0; i < count; ++i) {
    float x = float((i * 7919) % 1000) - 500, z = float((i * 104729) % 1000) - 500;
    GameObject* go = createPrimitive(PrimitiveType::Box, "Scattered", nullptr, material);
    go->transform().setPosition({x, 1, z});
    go->transform().setLocalScale(Vec3(2));
  }
  (void)engine;
}

// Shadow mode 0 none, 1 hard, 2 soft; culling on or off; extra casters.
void BM_ShadowPass(benchmark::State& state) {
  bench::BenchWindow* w = bench::benchWindow();
  if (!w) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  loadBattle(*w, "GamePlay1", true);
  scatterCasters(w->engine, static_cast<int>(state.range(2)));
  if (Light* light = sun(w->engine)) light->shadows = static_cast<LightShadows>(state.range(0));
  w->render->setShadowCasterCulling(state.range(1) != 0);
  bench::warmUp(*w);
  for (auto _ : state) w->engine.step();
  report(state, w->render->stats());
  w->render->setShadowCasterCulling(true);
}
BENCHMARK(BM_ShadowPass)
    ->ArgNames({"shadows", "culling", "extraCasters"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({2, 0, 0})
    ->Args({2, 1, 0})
    ->Args({0, 1, 2000})
    ->Args({2, 0, 2000})
    ->Args({2, 1, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);

// A: no shadows; B: shadows of the given mode (1 hard, 2 soft), frame by frame in turns.
void BM_ShadowCost(benchmark::State& state) {
  bench::BenchWindow* w = bench::benchWindow();
  if (!w) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  loadBattle(*w, "GamePlay1", true);
  Light* light = sun(w->engine);
  auto mode = static_cast<LightShadows>(state.range(0));
  alternate(state, *w, [&](bool b) {
    if (light) light->shadows = b ? mode : LightShadows::None;
  });
}
BENCHMARK(BM_ShadowCost)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

// Soft shadows with 2,000 boxes scattered around: A every caster drawn, B only those in the
// light's view.
void BM_ShadowCulling(benchmark::State& state) {
  bench::BenchWindow* w = bench::benchWindow();
  if (!w) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  loadBattle(*w, "GamePlay1", true);
  scatterCasters(w->engine, 2000);
  bench::warmUp(*w);
  alternate(state, *w, [&](bool b) { w->render->setShadowCasterCulling(b); });
  w->render->setShadowCasterCulling(true);
}
BENCHMARK(BM_ShadowCulling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// The game's seamless pictures on the level's surfaces, tiled about once every two metres.
void dressSurfaces(Engine& engine) {
  std::map<Material*, bool> done;
  for (MeshRenderer* r : RenderWorld::of(engine).items<MeshRenderer>()) {
    Material* m = r->sharedMaterial.get();
    if (!m || !m->opaque() || done[m]) continue;
    done[m] = true;
    const std::string& name = r->gameObject().name();
    const char* picture = name == "Ground"                          ? "textures/grass.png"
                          : name.find("Crate") != std::string::npos ? "textures/wood.png"
                          : name.find("Wall") != std::string::npos  ? "textures/brick.png"
                                                                    : "textures/concrete.png";
    m->mainTexture = loadTexture(picture);
    Vec3 size = r->transform().lossyScale();
    m->textureScale = name == "Ground" ? Vec2(50) : Vec2(std::max(1.0f, size.x / 2));
  }
}

// 30 soldiers in rows in front of the player's camera, walking or idling in place.
bool addSoldiers(Engine& engine, std::vector<GameObject*>* added = nullptr) {
  if (ModelCache::shared().get(kSoldierModel); ModelCache::shared().failed(kSoldierModel)) {
    return false;
  }
  Camera* camera = Camera::main(engine);
  Vec3 eye = camera ? camera->position() : Vec3(0, 1.7f, -80);
  Vec3 forward = camera ? camera->rotation() * vec3::forward : vec3::forward;
  forward = normalized(Vec3(forward.x, 0, forward.z));
  Vec3 right = glm::cross(vec3::up, forward);
  float yaw = std::atan2(-forward.x, -forward.z) * mathf::kRad2Deg;
  for (int i = 0; i < kSoldiers; ++i) {
    Vec3 at = eye + forward * (8.0f + float(i / 6) * 4.0f) + right * ((float(i % 6) - 2.5f) * 2.5f);
    at.y = 0;
    GameObject* soldier =
        instantiateModel(engine, kSoldierModel, at, Quat(glm::radians(Vec3(0, yaw, 0))));
    if (added && soldier) added->push_back(soldier);
    if (auto* animation = soldier ? soldier->getComponent<Animation>() : nullptr) {
      animation->crossFade(i % 2 ? "walk" : "idle", 0.1f);
    }
  }
  return true;
}

// Dressing bits: 1 the pictures on the surfaces, 2 the 30 skinned soldiers; 0 is the bare level as
// it ships today, 3 the dressed one.
void BM_BattleLevel(benchmark::State& state) {
  bench::BenchWindow* w = bench::benchWindow();
  if (!w) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  int dressing = static_cast<int>(state.range(0));
  loadBattle(*w, "GamePlay1", state.range(1) != 0);
  if (dressing) {
    if (dressing & 1) dressSurfaces(w->engine);
    if ((dressing & 2) && !addSoldiers(w->engine)) {
      state.SkipWithError("no soldier model: build the art_assets target");
      return;
    }
    bench::warmUp(*w);
  }
  for (auto _ : state) w->engine.step();
  report(state, w->render->stats());
  // FPS_BENCH_SHOTS=DIR keeps each case's last frame, to look at what was measured.
  if (const char* dir = std::getenv("FPS_BENCH_SHOTS")) {
    w->render->saveScreenshot(std::string(dir) + "/battle_dressed" +
                              std::to_string(state.range(0)) + "_shadows" +
                              std::to_string(state.range(1)) + ".png");
  }
}
BENCHMARK(BM_BattleLevel)
    ->ArgNames({"dressing", "shadows"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// A: the bare level; B: dressed (pictures and 30 soldiers), frame by frame in turns. Between
// turns the soldiers are switched off and on and the pictures taken off and put back.
void BM_DressedCost(benchmark::State& state) {
  bench::BenchWindow* w = bench::benchWindow();
  if (!w) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  loadBattle(*w, "GamePlay1", state.range(0) != 0);
  std::vector<Material*> bare;
  for (MeshRenderer* r : RenderWorld::of(w->engine).items<MeshRenderer>()) {
    if (r->sharedMaterial && !r->sharedMaterial->mainTexture)
      bare.push_back(r->sharedMaterial.get());
  }
  dressSurfaces(w->engine);
  std::vector<std::pair<Material*, TexturePtr>> pictures;
  for (Material* m : bare) {
    if (m->mainTexture) pictures.emplace_back(m, m->mainTexture);
  }
  std::vector<GameObject*> soldiers;
  if (!addSoldiers(w->engine, &soldiers)) {
    state.SkipWithError("no soldier model: build the art_assets target");
    return;
  }
  bench::warmUp(*w);
  alternate(state, *w, [&](bool dressed) {
    for (GameObject* soldier : soldiers) soldier->setActive(dressed);
    for (auto& [material, picture] : pictures) material->mainTexture = dressed ? picture : nullptr;
  });
  state.counters["soldiers"] = static_cast<double>(soldiers.size());
}
BENCHMARK(BM_DressedCost)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(6.0);

// Reading the soldier's file into a model (the first instance's cost; the rest share it).
void BM_ImportSoldier(benchmark::State& state) {
  for (auto _ : state) {
    ModelCache::shared().clear();
    benchmark::DoNotOptimize(loadModel(kSoldierModel));
  }
  if (ModelCache::shared().failed(kSoldierModel)) state.SkipWithError("no soldier model");
}
BENCHMARK(BM_ImportSoldier)->Unit(benchmark::kMillisecond);

}  // namespace
