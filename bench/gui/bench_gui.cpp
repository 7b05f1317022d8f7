// The GUI's per-frame cost: an immediate-mode HUD pass, a retained canvas full of texts, and a
// whole headless battle frame at level 20, each with its heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "platform/app/collider_taps.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "scenes/game_scenes.h"

namespace {

using engine::GUI;
using engine::Rect;

// Stands in for a window's renderer: shows the overlay (here: drops it) once a frame.
class OverlayShown final : public engine::EngineModule {
 public:
  explicit OverlayShown(engine::DrawList2D& overlay) : overlay_(overlay) {}
  void render(engine::Engine&) override { overlay_.clear(); }

 private:
  engine::DrawList2D& overlay_;
};

// The engine a run builds, without sound: headless (as `fps --headless`), or drawing the GUI
// as a window would (without the GL work of a window).
struct HeadlessRun {
  explicit HeadlessRun(bool drawing = false, int width = 1280, int height = 720) {
    if (drawing) {
      engine::Screen::setSize(width, height);
      e.addModule(std::make_unique<OverlayShown>(windowOverlay));
      overlay = &windowOverlay;
    } else {
      auto render = engine::RenderModule::createHeadless(width, height);
      overlay = &render->overlay();
      e.addModule(std::move(render));
    }
    e.addModule(std::make_unique<engine::InputModule>());
    e.addModule(std::make_unique<engine::PhysicsWorld>());
    e.addModule(std::make_unique<engine::GuiModule>(overlay));
    e.addModule(std::make_unique<engine::ColliderTapModule>());
    e.addModule(std::make_unique<engine::AudioModule>());
  }
  engine::DrawList2D windowOverlay;
  engine::Engine e;
  engine::DrawList2D* overlay = nullptr;
};

// Steps the engine once per iteration and reports the heap allocations of a frame.
void stepCounting(benchmark::State& state, engine::Engine& e) {
  bench::stepCountingAllocations(state, e, 30);  // past the start-up frames
}

// A battle HUD's worth of immediate-mode calls: plates, read-outs and buttons, scaled.
class HudPass : public engine::Component {
 public:
  int copies = 1;
  engine::TexturePtr plate = std::make_shared<engine::Texture>(8, 8, 0x1A1A1AB0u);
  engine::GUIStyle text;
  int clicks = 0;

  HudPass() { text.fontSize = 28; }

  void onGUI() override {
    GUI::matrix = glm::scale(engine::Mat4(1.0f), engine::Vec3(1.25f, 1.25f, 1));
    for (int c = 0; c < copies; ++c) {
      const float dy = static_cast<float>(c % 10);
      GUI::drawTexture(Rect{399, 633 - dy, 226, 84}, plate);
      GUI::label(Rect{472, 638 - dy, 100, 84}, "100 / 100", text);
      GUI::drawTexture(Rect{884, 342 - dy, 22, 43}, plate);
      GUI::label(Rect{914, 349 - dy, 100, 50}, "30 / 120", text);
      GUI::label(Rect{20, 20 + dy, 300, 40}, "目标 27  击杀 3");
      GUI::label(Rect{20, 60 + dy, 300, 40}, "敌人已被击毙");
      if (GUI::button(Rect{900, 20 + dy, 100, 52}, "暂停")) ++clicks;
      if (GUI::button(Rect{900, 600 + dy, 100, 100}, "开火")) ++clicks;
      if (GUI::button(Rect{780, 640 + dy, 100, 80}, "跳跃")) ++clicks;
      if (GUI::button(Rect{660, 640 + dy, 100, 80}, "换弹")) ++clicks;
    }
  }
};

void BM_ImmediateHudPass(benchmark::State& state) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  HeadlessRun run(state.range(1) != 0);
  auto* hud = run.e.createObject("HUD")->addComponent<HudPass>();
  hud->copies = static_cast<int>(state.range(0));
  stepCounting(state, run.e);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
  engine::setLogSink(nullptr);
}
// 1: a battle HUD; 10: ten times the calls the game makes. Second argument: 0 headless, 1
// drawing as a window does.
BENCHMARK(BM_ImmediateHudPass)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"huds", "drawing"})
    ->Unit(benchmark::kMicrosecond);

engine::GameObject* box(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                        engine::Vec2 size) {
  engine::GameObject* go = parent.engine().createObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return go;
}

// A canvas of texts in rows, with a button every tenth row, as a menu or panel page has.
void buildTextCanvas(engine::Engine& e, int texts) {
  engine::GameObject* canvasObject = e.createObject("Canvas");
  auto* canvas = canvasObject->addComponent<engine::Canvas>();
  canvas->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1024, 728};
  canvas->matchWidthOrHeight = 0.5f;
  for (int i = 0; i < texts; ++i) {
    const engine::Vec2 at{-400.0f + 200.0f * static_cast<float>(i % 5),
                          -300.0f + 12.0f * static_cast<float>((i / 5) % 50)};
    engine::GameObject* parent = canvasObject;
    if (i % 10 == 0) {
      parent = box(*canvasObject, "Button" + std::to_string(i), at, {180, 40});
      parent->addComponent<engine::UIImage>();
      parent->addComponent<engine::UIButton>();
    }
    engine::GameObject* go = box(*parent, "Text" + std::to_string(i),
                                 parent == canvasObject ? at : engine::Vec2(0), {180, 40});
    auto* t = go->addComponent<engine::UIText>();
    t->text = "关卡 " + std::to_string(i + 1) + " 已解锁";
    t->fontSize = 22;
    t->alignment = engine::TextAnchor::MiddleCenter;
  }
}

void BM_RetainedCanvasTexts(benchmark::State& state) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  HeadlessRun run(state.range(1) != 0);
  buildTextCanvas(run.e, static_cast<int>(state.range(0)));
  stepCounting(state, run.e);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::setLogSink(nullptr);
}
// 50: a full panel page; 500: ten times that.
BENCHMARK(BM_RetainedCanvasTexts)
    ->ArgsProduct({{50, 500}, {0, 1}})
    ->ArgNames({"texts", "drawing"})
    ->Unit(benchmark::kMicrosecond);

// The real battle scene at its largest level, as `fps --headless --scene GamePlay1
// --set currentLevel=20` runs it.
void BM_HeadlessBattleFrameLevel20(benchmark::State& state) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  engine::PrefsStore store;
  engine::PlayerPrefs::setStore(&store);
  {
    HeadlessRun run;
    scenes::registerGameScenes(run.e);
    engine::PlayerPrefs::setInt("currentLevel", 20);
    run.e.loadSceneNow("GamePlay1");
    stepCounting(state, run.e);
  }
  engine::PlayerPrefs::setStore(nullptr);
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_HeadlessBattleFrameLevel20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
