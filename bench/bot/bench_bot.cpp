// The bot's own costs in "GamePlay1" at level 20: its look at the battle each frame (sight
// lines to every soldier in range, the aim, the walk) with the level's 27 soldiers and with
// ten times as many, all in range; laying its walking grid over the level (every 20 s of play); a
// path across the compound (every second of play); and a path across a yard ten times the
// compound's area.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bot/bot_module.h"
#include "bot/bot_settings.h"
#include "bot/nav_grid.h"
#include "enemies/ai.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "player/fps_player.h"
#include "scenes/game_scenes.h"
#include "scenes/soldier_prefab.h"

using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// The game headless as `fps --headless` runs it, in a level 20 battle, without a log.
struct Battle {
  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kFrame, false}};
  engine::InputModule* input = nullptr;

  Battle() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::setStore(&store);
    engine::Screen::setSize(1280, 720);
    scenes::registerGameScenes(e);
    auto* render = e.addModule(engine::RenderModule::createHeadless(1280, 720));
    input = e.addModule(std::make_unique<engine::InputModule>());
    e.addModule(std::make_unique<engine::PhysicsWorld>());
    e.addModule(std::make_unique<engine::GuiModule>(&render->overlay()));
    e.addModule(std::make_unique<engine::AudioModule>());
    engine::PlayerPrefs::setInt("currentLevel", 20);
    e.loadSceneNow("GamePlay1");
    e.step(30);
  }
  ~Battle() {
    engine::PlayerPrefs::setStore(nullptr);
    engine::setLogSink(nullptr);
  }

  // Watchers in rings round the player, all within the range the bot shoots at, so each one
  // costs it a sight line every frame: the worst a frame can meet. Until there are `count`.
  void soldiers(int count) {
    const Vec3 centre = e.findObjectOfType<FPSPlayer>()->transform().position();
    int have = static_cast<int>(e.findObjectsOfType<AI>().size());
    for (int i = 0; have < count; ++i, ++have) {
      const float angle = 0.37f * static_cast<float>(i);
      const float radius = 20.0f + static_cast<float>(i % 9) * 5.0f;
      SoldierPost post;
      post.name = "Extra" + std::to_string(i);
      post.position = centre + Vec3(radius * std::sin(angle), 0, radius * std::cos(angle));
      post.position.y = 1;
      e.instantiate(scenes::soldierPrefab(post));
    }
    e.step();
  }
};

void BM_BotLook(benchmark::State& state) {
  Battle battle;
  battle.soldiers(static_cast<int>(state.range(0)));
  bot::BotSettings settings;
  settings.enabled = true;
  bot::BotModule bot(settings, nullptr);
  bot.endFrame(battle.e);  // finds the player, lays the grid, plans the first path
  for (auto _ : state) {
    bot.endFrame(battle.e);
    battle.input->beginFrame(battle.e);  // takes what the bot pushed, as the next frame would
  }
  state.counters["soldiers"] = static_cast<double>(battle.e.findObjectsOfType<AI>().size());
}
// 27 is level 20's pack (the extra ones then none); 54 and 270 add soldiers all in range.
BENCHMARK(BM_BotLook)->Arg(27)->Arg(54)->Arg(270)->Unit(benchmark::kMicrosecond);

void BM_GridOverTheLevel(benchmark::State& state) {
  Battle battle;
  bot::NavGrid grid;
  for (auto _ : state) grid.build(battle.e);
  state.counters["cells"] = grid.width() * grid.depth();
  state.counters["blocked"] = grid.blockedCells();
}
BENCHMARK(BM_GridOverTheLevel)->Unit(benchmark::kMillisecond);

void BM_PathAcrossTheCompound(benchmark::State& state) {
  Battle battle;
  bot::NavGrid grid;
  grid.build(battle.e);
  std::size_t legs = 0;
  for (auto _ : state) {
    legs = grid.path({-88, 0, -88}, {88, 0, 88}).size();
    benchmark::DoNotOptimize(legs);
  }
  state.counters["legs"] = static_cast<double>(legs);
}
BENCHMARK(BM_PathAcrossTheCompound)->Unit(benchmark::kMicrosecond);

// A yard of ten times the compound's area (632 m a side) with walls every 20 m, each with a
// gap, so the path winds: the worst the search meets.
void BM_PathAcrossATenfoldYard(benchmark::State& state) {
  engine::Engine e;
  e.addModule(std::make_unique<engine::PhysicsWorld>());
  const float half = 316;
  auto box = [&](const Vec3& at, const Vec3& size) {
    engine::GameObject* go = e.createObject("Box");
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->setSize(size);
  };
  box({0, -0.1f, 0}, {2 * half, 0.2f, 2 * half});
  for (float x = -half + 20; x < half; x += 20) {
    const float gap = (static_cast<int>(x) / 20) % 2 ? half - 15 : -half + 15;
    const float length = 2 * half - 12;
    box({x, 1, gap > 0 ? gap - 6 - length / 2 : gap + 6 + length / 2}, {1, 2, length});
  }
  e.step();
  bot::NavGrid grid;
  grid.build(e);
  std::size_t legs = 0;
  for (auto _ : state) {
    legs = grid.path({-half + 5, 0, 0}, {half - 5, 0, 0}).size();
    benchmark::DoNotOptimize(legs);
  }
  state.counters["cells"] = grid.width() * grid.depth();
  state.counters["legs"] = static_cast<double>(legs);
}
BENCHMARK(BM_PathAcrossATenfoldYard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
