// Headless frames of "GamePlay1" with 27, 100 and 200 soldiers patrolling their routes and
// hunting the player (sight lines, routines, character controllers, animation, shots), against
// the same level without soldiers; prints the frame, the soldiers' share and the cost of one
// soldier, and what the frame spends its time on. Goal: 27 soldiers under 1 ms a frame on one
// core, and the cost of one soldier at 200 no more than 1.2 times that at 27.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/ai.h"
#include "enemies/auto_way_point.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "player/fps_player.h"
#include "scenes/game_scenes.h"
#include "scenes/soldier_prefab.h"
#include "tests/support/headless_game.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPackLevel = 20;  // 27 soldiers
constexpr double kWarmUp = 8;   // s of play before measuring: routes walked, hunters closing in

// Where each extra soldier's column walks beside the level's own: the pack's routes again, a
// few metres to the side, so the copies patrol the same open ground without treading on each
// other (a crowd costs more per soldier than a pack spread out: that is not what is measured).
const Vec2 kColumnOffsets[] = {{4, 4},     {-4, -4},  {4, -4},    {-4, 4}, {5.5f, 0},
                               {-5.5f, 0}, {0, 5.5f}, {0, -5.5f}, {7, 3},  {-7, -3}};

// The game headless as `fps --headless` runs it, with the silent store and no log on stderr.
struct Run {
  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kFrame, false}};

  Run() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::setStore(&store);
    test::addHeadlessGame(e, 1280, 720);
    engine::PlayerPrefs::setInt("currentLevel", kPackLevel);
    engine::PlayerPrefs::setInt("soundfx", 1);
    e.loadSceneNow("GamePlay1");
    e.step();
  }
  ~Run() {
    engine::PlayerPrefs::setStore(nullptr);
    engine::setLogSink(nullptr);
  }

  // A copy of a pack soldier beside him, on his route shifted by `offset` (its own markers).
  void copySoldier(const AI& original, const Vec2& offset, int serial) {
    SoldierPost post;
    post.name = "Extra" + std::to_string(serial);
    post.position = original.transform().position() + Vec3(offset.x, 0, offset.y);
    post.yaw = engine::eulerAngles(original.transform().rotation()).y;
    post.walkOnPatrol = original.walkOnPatrol;
    if (AutoWayPoint* first = original.firstWayPoint.get()) {
      GameObject* route = e.createObject("ExtraRoute" + std::to_string(serial));
      engine::Transform* group = first->transform().parent();
      for (int i = 0; group && i < group->childCount(); ++i) {
        auto* from = group->child(i)->gameObject().getComponent<AutoWayPoint>();
        if (!from) continue;
        GameObject* m = e.createObject("WayPoint", route);
        m->transform().setPosition(from->transform().position() + Vec3(offset.x, 0, offset.y));
        auto* w = m->addComponent<AutoWayPoint>();
        w->waypointGroup = 1000 + serial;
        w->waypointNumber = from->waypointNumber;
        if (w->waypointNumber == 1) post.firstWayPoint = w;
      }
    }
    e.instantiate(scenes::soldierPrefab(post));
  }

  // Makes the level hold `count` soldiers: the pack's first ones, or the pack and columns.
  void soldiers(int count) {
    std::vector<AI*> pack = e.findObjectsOfType<AI>();
    for (std::size_t i = static_cast<std::size_t>(count); i < pack.size(); ++i) {
      e.destroy(&pack[i]->gameObject());
    }
    for (int serial = static_cast<int>(pack.size()); serial < count; ++serial) {
      const std::size_t n = pack.size();
      const std::size_t k = static_cast<std::size_t>(serial) / n - 1;
      copySoldier(*pack[static_cast<std::size_t>(serial) % n],
                  kColumnOffsets[k % std::size(kColumnOffsets)], serial);
    }
    e.step();
  }

  // The player in the middle of the compound, where routes pass within sight. Nobody dies: the
  // count stays what was asked for (his auto-fire would thin the soldiers out).
  void placePlayer() {
    player = e.findObjectOfType<FPSPlayer>();
    if (player) player->transform().setPosition({0, 1.1f, -5});
  }
  void keepPlayerAlive() {
    if (player) player->hitPoints = 1e9f;
  }
  // Every ninth soldier hunts: he sees as far as the level goes, so he comes for the player
  // whenever nothing stands between them; the others patrol (and hunt if they meet him).
  void sharpenHunters() {
    int n = 0;
    for (AI* a : e.findObjectsOfType<AI>()) {
      if (n++ % 9 != 0) continue;
      a->attackRange = 400;
      // They stand off at different distances, so the hunters of a big pack form rings round
      // the player instead of one scrum.
      a->dontComeCloserRange = 5.0f + 2.5f * static_cast<float>((n / 9) % 5);
      a->shootRange = a->dontComeCloserRange + 10;
    }
    for (CharacterDamage* c : e.findObjectsOfType<CharacterDamage>()) c->hitPoints = 1e9f;
  }
  FPSPlayer* player = nullptr;

  int hunters() {
    int n = 0;
    for (AI* a : e.findObjectsOfType<AI>()) n += a->lastVisiblePlayerPosition != Vec3(0.0f);
    return n;
  }
  int shots() {
    int n = 0;
    for (NPCAttack* g : e.findObjectsOfType<NPCAttack>()) n += g->totalShots();
    return n;
  }
};

std::map<int, double> gFrameMs;  // soldiers -> ms a frame

void BM_BattleFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Run run;
  run.placePlayer();
  run.soldiers(count);
  run.sharpenHunters();
  for (int i = 0; i < static_cast<int>(kWarmUp / kFrame); ++i) {
    run.keepPlayerAlive();
    run.e.step();
  }
  const int shotsBefore = run.shots();
  std::int64_t frames = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    run.keepPlayerAlive();
    run.e.step();
    ++frames;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double ms = 1000.0 * seconds / static_cast<double>(frames);
  // The best of the repetitions: the machine's other work only ever adds time.
  if (!gFrameMs.count(count) || ms < gFrameMs[count]) gFrameMs[count] = ms;
  state.counters["soldiers"] = static_cast<double>(run.e.findObjectsOfType<AI>().size());
  state.counters["hunting"] = run.hunters();
  state.counters["shots_per_s"] =
      (run.shots() - shotsBefore) / (static_cast<double>(frames) * kFrame);
  state.counters["ms_per_frame"] = ms;
}
// 27 is level 20's pack; 270 is ten times what the game needs.
BENCHMARK(BM_BattleFrame)
    ->Arg(0)
    ->Arg(27)
    ->Arg(100)
    ->Arg(200)
    ->Arg(270)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Repetitions(3);

void printSummary() {
  if (!gFrameMs.count(0)) return;
  const double base = gFrameMs[0];
  std::printf("\nGamePlay1 headless frame (level %d, one core)\n", kPackLevel);
  std::printf("%9s %12s %16s %18s\n", "soldiers", "ms/frame", "soldiers' ms", "us per soldier");
  double perAt27 = 0;
  for (const auto& [count, ms] : gFrameMs) {
    const double share = ms - base;
    const double per = count > 0 ? 1000.0 * share / count : 0;
    if (count == 27) perAt27 = per;
    std::printf("%9d %12.3f %16.3f %18.2f", count, ms, share, per);
    if (count > 27 && perAt27 > 0) std::printf("   %.2fx the cost at 27", per / perAt27);
    std::printf("\n");
  }
  std::printf(
      "goal: 27 soldiers under 1 ms a frame; 200 at most 1.2x the per-soldier cost of 27\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
