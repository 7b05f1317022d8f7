// The game window: an SDL2 window with an OpenGL 3.3 core context (ES 3.0 on phones) that the
// renderer draws into; turns SDL events into InputEvents.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/render_surface.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "fps";
  int width = 1280;  // pixels
  int height = 720;  // pixels
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  int targetFrameRate = -1;  // frames per second the module holds to; -1: as fast as it goes
};

using InputEventSink = std::function<void(const InputEvent&)>;

class Window final : public RenderSurface {
 public:
  // Null (and one log line) when SDL, the window or the GL context can't be made.
  static std::unique_ptr<Window> open(const WindowConfig& config);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void setEventSink(InputEventSink sink) { sink_ = std::move(sink); }
  // Hands every pending event to the sink; keeps the screen size and the focus up to date.
  void pumpEvents();
  void applyCursor(CursorLockMode mode, bool visible);
  void swapBuffers() override;
  bool setVsync(bool on);  // false when the driver refuses
  void setSize(int width, int height);

  int width() const override { return width_; }    // pixels
  int height() const override { return height_; }  // pixels
  bool focused() const { return focused_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void resized(int width, int height);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  InputEventSink sink_;
  int width_ = 0, height_ = 0;
  bool focused_ = true;
  bool cursorApplied_ = false;
  CursorLockMode cursorMode_ = CursorLockMode::None;
  bool cursorVisible_ = true;
};

}  // namespace engine
