/*
 * Ties the window to the engine's frame: beginFrame routes pending events to the installed sink,
 * then applies the cursor state. addWindowedModules builds the window and the renderer first and
 * adds them to the engine only once both exist.
 */
#include "platform/window/window_module.h"

#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace engine {

WindowModule::WindowModule(std::unique_ptr<Window> window) : window_(std::move(window)) {}

void WindowModule::beginFrame(Engine& engine) {
  // Without an app to hand events to, closing the window still ends the run.
  window_->setEventSink([&](const InputEvent& e) {
    if (sink_) {
      sink_(e);
    } else if (e.type == InputEventType::Quit) {
      engine.quit();
    }
  });
  window_->pumpEvents();
  // Comes after the pump, so a cursor change made by the sink takes effect in the same frame.
  window_->applyCursor(Cursor::lockState(), Cursor::visible());
}

std::optional<WindowedModules> addWindowedModules(Engine& engine, const WindowConfig& config) {
  std::unique_ptr<Window> window = Window::open(config);
  if (!window) return std::nullopt;
  std::unique_ptr<RenderModule> render = RenderModule::createWindowed(*window);
  if (!render) return std::nullopt;
  render->setTargetFrameRate(config.targetFrameRate);
  WindowedModules added;
  added.window = engine.addModule(std::make_unique<WindowModule>(std::move(window)));
  added.render = engine.addModule(std::move(render));
  return added;
}

}  // namespace engine
