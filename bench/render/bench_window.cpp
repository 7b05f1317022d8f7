/*
 * Builds one engine with its window and modules on first request and hands the same instance to
 * every caller. The static slot owns it until closeBenchWindow destroys it, after which callers
 * get null, as they do when the window could not be opened.
 */
#include "bench/render/bench_window.h"

#include <memory>

#include "platform/audio/audio_module.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/window/window_module.h"
#include "scenes/game_scenes.h"

namespace bench {

namespace {
std::unique_ptr<BenchWindow>& slot() {
  static std::unique_ptr<BenchWindow> w;
  return w;
}
}  // namespace

BenchWindow* benchWindow() {
  // Set before the attempt, so a failure is not retried by each benchmark.
  static bool tried = false;
  if (tried) return slot().get();
  tried = true;
  auto w = std::make_unique<BenchWindow>();
  engine::WindowConfig config;
  config.width = 1280;
  config.height = 720;
  // Waiting for the display's refresh would hide the real frame time.
  config.vsync = false;
  config.title = "bench_render";
  auto modules = engine::addWindowedModules(w->engine, config);
  if (!modules) return nullptr;
  w->render = modules->render;
  // As the game runs: input, physics, the GUI into the overlay, silent sound.
  w->engine.addModule(std::make_unique<engine::InputModule>());
  w->engine.addModule(std::make_unique<engine::PhysicsWorld>());
  // Takes the overlay's address, so w->render must be set first.
  w->engine.addModule(std::make_unique<engine::GuiModule>(&w->render->overlay()));
  w->engine.addModule(std::make_unique<engine::AudioModule>());
  scenes::registerGameScenes(w->engine);
  slot() = std::move(w);
  return slot().get();
}

void closeBenchWindow() {
  slot().reset();
}

void warmUp(BenchWindow& w) {
  w.engine.step(5);
}

}  // namespace bench
