// The menu screens' per-frame cost, headless and drawing their GUI as a window would: the main
// menu, the level page with its three grids (48 level buttons) and the shop's turning stand,
// each with its heap allocations per frame. Nothing on them grows with play, so one size each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "frontend/menu_statics.h"
#include "game/prefs.h"
#include "platform/app/collider_taps.h"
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
#include "scenes/game_scenes.h"

namespace {

// Hands the GUI's quads to nobody, as a window's renderer would after drawing them.
class OverlayDrawn final : public engine::EngineModule {
 public:
  explicit OverlayDrawn(engine::DrawList2D& list) : list_(list) {}
  void endFrame(engine::Engine&) override { list_.clear(); }

 private:
  engine::DrawList2D& list_;
};

// The game's scenes on every engine module but sound and the GL work of a window.
struct MenuBench {
  explicit MenuBench(bool drawing) {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    menu::resetStatics();
    Prefs::resetStatics();
    engine::PlayerPrefs::setStore(&store);
    engine::Screen::setSize(1280, 720);
    if (drawing) {
      e.addModule(std::make_unique<OverlayDrawn>(windowOverlay));
      overlay = &windowOverlay;
    } else {
      auto render = engine::RenderModule::createHeadless(1280, 720);
      overlay = &render->overlay();
      e.addModule(std::move(render));
    }
    e.addModule(std::make_unique<engine::InputModule>());
    e.addModule(std::make_unique<engine::PhysicsWorld>());
    e.addModule(std::make_unique<engine::GuiModule>(overlay));
    e.addModule(std::make_unique<engine::ColliderTapModule>());
    e.addModule(std::make_unique<engine::AudioModule>());
    scenes::registerGameScenes(e);
  }
  ~MenuBench() {
    engine::PlayerPrefs::setStore(nullptr);
    engine::setLogSink(nullptr);
  }

  engine::PrefsStore store;
  engine::DrawList2D windowOverlay;
  engine::DrawList2D* overlay = nullptr;
  engine::Engine e;
};

void stepCounting(benchmark::State& state, engine::Engine& e) {
  bench::stepCountingAllocations(state, e,
                                 60);  // past the start-up frames and the panels' animations
}

void showLevelPage(engine::Engine& e) {
  e.find("MainGui")->setActive(false);
  // Inactive objects are not found by name: look the page up under the safe area.
  engine::Transform* page = e.find("Canvas/SafeArea")->transform().find("LevelPage");
  page->gameObject().setActive(true);
}

void BM_MainMenuFrame(benchmark::State& state) {
  MenuBench run(state.range(0) != 0);
  run.e.loadSceneNow("MainMenu");
  stepCounting(state, run.e);
}
BENCHMARK(BM_MainMenuFrame)->Arg(0)->Arg(1)->ArgName("drawing")->Unit(benchmark::kMicrosecond);

void BM_LevelPageFrame(benchmark::State& state) {
  MenuBench run(state.range(0) != 0);
  engine::PlayerPrefs::setInt("campaign1Completed", 16);
  run.e.loadSceneNow("MainMenu");
  showLevelPage(run.e);
  stepCounting(state, run.e);
}
BENCHMARK(BM_LevelPageFrame)->Arg(0)->Arg(1)->ArgName("drawing")->Unit(benchmark::kMicrosecond);

void BM_ShopFrame(benchmark::State& state) {
  MenuBench run(state.range(0) != 0);
  run.e.loadSceneNow("Shop");
  stepCounting(state, run.e);
}
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->ArgName("drawing")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
