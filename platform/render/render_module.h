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
#include "platform/render/render_surface.h"
#include "platform/render/texture.h"

namespace engine {

class GlRenderer;

// Windowed: draws into a surface whose GL context is current (the window module's window, which
// must outlive this module); render draws the 3D frame, endFrame draws the overlay the GUI pass
// filled, presents and clears it. Headless: draws nothing but keeps the screen size and the
// overlay list, so the GUI still lays out and hit-tests.
class RenderModule : public EngineModule {
 public:
  // Null (and one log line) when the shaders or buffers can't be made.
  static std::unique_ptr<RenderModule> createWindowed(RenderSurface& surface);
  static std::unique_ptr<RenderModule> createHeadless(int width, int height);
  ~RenderModule() override;

  bool headless() const { return !surface_; }
  DrawList2D& overlay() { return overlay_; }

  // PNG of the last presented frame; false (and one log line) when headless, before the first
  // frame, or when the file can't be written.
  bool saveScreenshot(const std::string& path);
  // The last presented frame, rows from the top, RGBA8 (alpha 255); false as for screenshots.
  bool captureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // Frames per second to hold to by waiting after each present; <= 0: no limit.
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const { return targetFrameRate_; }

  // Skipping shadow casters outside the light's view (on by default); off only to measure it.
  void setShadowCasterCulling(bool on);

  // What the last frame drew.
  const RenderStats& stats() const { return stats_; }

  void render(Engine& engine) override;
  void endFrame(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;

 private:
  RenderModule() = default;
  void holdFrameRate();

  RenderSurface* surface_ = nullptr;
  std::unique_ptr<GlRenderer> gl_;
  DrawList2D overlay_;
  RenderStats stats_;
  RenderStats building_;
  int targetFrameRate_ = -1;
  TextureStorage previousStorage_ = TextureStorage::Pixels;  // put back when this module goes
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
