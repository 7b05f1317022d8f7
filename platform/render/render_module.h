// The renderer as an engine module: draws the cameras, then the 2D overlay, and presents the frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/render_stats.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace engine {

class GlRenderer;

// Windowed: owns the window and its GL context; beginFrame pumps the window's events (add this
// module first so input reads them the same frame), render draws the 3D frame, endFrame draws the
// overlay the GUI pass filled, presents and clears it. Headless: draws nothing but keeps the
// screen size and the overlay list, so the GUI still lays out and hit-tests.
class RenderModule : public EngineModule {
 public:
  // Null (and one log line) when no window or GL context can be made.
  static std::unique_ptr<RenderModule> createWindowed(const WindowConfig& config);
  static std::unique_ptr<RenderModule> createHeadless(int width, int height);
  ~RenderModule() override;

  bool headless() const { return !window_; }
  Window* window() const { return window_.get(); }
  DrawList2D& overlay() { return overlay_; }
  // Receives every window event; with none installed a Quit event ends the engine's run.
  void setEventSink(InputEventSink sink);

  // PNG of the last presented frame; false (and one log line) when headless, before the first
  // frame, or when the file can't be written.
  bool saveScreenshot(const std::string& path);
  // The last presented frame, rows from the top, RGBA8 (alpha 255); false as for screenshots.
  bool captureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // Frames per second to hold to by waiting after each present; <= 0: no limit.
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool setVsync(bool on);

  // What the last frame drew.
  const RenderStats& stats() const { return stats_; }

  void beginFrame(Engine& engine) override;
  void render(Engine& engine) override;
  void endFrame(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;

 private:
  RenderModule() = default;
  void applyCursorState();
  void holdFrameRate();

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> gl_;  // declared after the window: freed while the context lives
  InputEventSink sink_;
  DrawList2D overlay_;
  RenderStats stats_;
  RenderStats building_;
  int targetFrameRate_ = -1;
  TextureStorage previousStorage_ = TextureStorage::Pixels;  // put back when this module goes
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
