// The window as an engine module: pumps its events at the start of each frame and applies the
// game's cursor wishes; plus the one call that opens a window with a renderer drawing into it.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/window/window.h"

namespace engine {

class RenderModule;

// Add it before the input module, so input reads a frame's events in that same frame.
class WindowModule : public EngineModule {
 public:
  explicit WindowModule(std::unique_ptr<Window> window);

  Window& window() { return *window_; }
  // Receives every window event; with none installed a Quit event ends the engine's run.
  void setEventSink(InputEventSink sink) { sink_ = std::move(sink); }

  void beginFrame(Engine& engine) override;

 private:
  std::unique_ptr<Window> window_;
  InputEventSink sink_;
};

struct WindowedModules {
  WindowModule* window = nullptr;
  RenderModule* render = nullptr;
};

// Opens the window and adds it, then a renderer drawing into it, to the engine (so the renderer
// goes first at shutdown, while its GL context still lives). Nullopt, with a log line, when no
// window, GL context or shaders can be made.
std::optional<WindowedModules> addWindowedModules(Engine& engine, const WindowConfig& config);

}  // namespace engine
