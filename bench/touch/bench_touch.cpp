// The rifle rig's per-frame touch work: the look area's drag over every finger, and the touch
// front end's pass (the fire image's hit test per finger, the look, the usage flags). A phone
// reports up to ten fingers; the benchmark runs 10 and 100.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/mission_record.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input_module.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "touch/fps_controller.h"
#include "touch/fps_input_controller.h"
#include "touch/touch_screen_val.h"

namespace {

// Puts every finger down in one frame and moves it in the next, then leaves the engine at that
// frame, so the benchmarks below measure touches in mid-drag.
struct Fingers {
  // Declared before the engine, so it is destroyed after it.
  engine::PrefsStore store;
  engine::Engine engine;
  engine::InputModule* input = nullptr;
  touch::FPSInputController* controls = nullptr;

  explicit Fingers(int count) {
    engine::PlayerPrefs::setStore(&store);
    engine::Screen::setSize(1280, 720);
    input = engine.addModule(std::make_unique<engine::InputModule>());
    engine::GameObject* rig = engine.createObject("Rig");
    rig->addComponent<touch::FPSController>();
    controls = rig->addComponent<touch::FPSInputController>();
    engine::GameObject* fire = engine.createObject("Fire");
    fire->transform().setLocalScale({0, 0, 1});
    auto* image = fire->addComponent<engine::GUITexture>();
    image->pixelInset = {1100, 100, 120, 120};
    controls->btn_GUITexture = image;
    ::GUI_Controllerr::gameover = false;
    for (int i = 0; i < count; ++i) push(engine::InputEventType::TouchBegin, i, 0);
    engine.step();
    // The step between the two loops puts begin and move in separate frames; each finger travels 7
    // pixels along x.
    for (int i = 0; i < count; ++i) push(engine::InputEventType::TouchMove, i, 7);
    engine.step();  // every finger moved this frame
  }
  // Runs before the members are destroyed, so the global pointer never outlasts the store.
  ~Fingers() { engine::PlayerPrefs::setStore(nullptr); }

  void push(engine::InputEventType type, int finger, float shift) {
    engine::InputEvent e;
    e.type = type;
    e.finger = finger + 1;
    // Rows hold 64 fingers, 11 pixels apart: finger 63 begins at x 1253 and moves to 1260, still
    // under the width of 1280. Finger 64 starts a second row at y 340. Neither row falls in the
    // fire image's inset, y 100 to 220.
    e.x = 560.0f + static_cast<float>(finger % 64) * 11.0f + shift;
    e.y = 40.0f + static_cast<float>(finger / 64) * 300.0f;
    input->push(e);
  }
};

void BM_LookAreaDrag(benchmark::State& state) {
  Fingers f(static_cast<int>(state.range(0)));
  touch::TouchScreenVal area(engine::Rect{540, 0, 1280, 720});
  // No step runs in the loop, so each iteration reads the same frame's touches.
  for (auto _ : state) benchmark::DoNotOptimize(area.OnDragDirection(true));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LookAreaDrag)->Arg(10)->Arg(100);

void BM_TouchFrontEndPass(benchmark::State& state) {
  Fingers f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.controls->update();
  // Counts fingers as items, so the 10 and 100 runs compare by cost per finger.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TouchFrontEndPass)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
