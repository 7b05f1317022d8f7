/*
 * Runs each frame either through a GL renderer or with none. render() starts a new set of counters
 * and draws the scene; endFrame() adds the overlay to those same counters, presents, waits for the
 * frame rate, and then publishes the counters and empties the overlay list. Both factories change
 * the texture storage mode, which is global, and the destructor puts back the mode that was found,
 * so modules whose lives overlap have to go in reverse order of creation.
 */
#include "platform/render/render_module.h"

#include <stb/stb_image_write.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

std::unique_ptr<RenderModule> RenderModule::createWindowed(RenderSurface& surface) {
  // The renderer is made and started before the module exists, so a failed start returns with the
  // texture storage mode untouched.
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->init()) {
    logError("Renderer couldn't start: its shaders or buffers failed (see above)");
    return nullptr;
  }
  std::unique_ptr<RenderModule> module(new RenderModule());
  module->previousStorage_ = Texture::storage();
  Texture::setStorage(TextureStorage::Pixels);
  module->surface_ = &surface;
  module->gl_ = std::move(renderer);
  return module;
}

std::unique_ptr<RenderModule> RenderModule::createHeadless(int width, int height) {
  Screen::setSize(width, height);
  std::unique_ptr<RenderModule> module(new RenderModule());
  // Nothing is drawn, so pictures loaded while this module lives keep only their size.
  module->previousStorage_ = Texture::storage();
  Texture::setStorage(TextureStorage::SizeOnly);
  return module;
}

RenderModule::~RenderModule() {
  Texture::setStorage(previousStorage_);
}

void RenderModule::setShadowCasterCulling(bool on) {
  if (gl_) gl_->setShadowCasterCulling(on);
}

void RenderModule::render(Engine& engine) {
  // Cleared before the headless return, so endFrame() never adds to the counts of an earlier
  // frame.
  building_ = {};
  if (!gl_) return;
  gl_->renderScene(engine, surface_->width(), surface_->height(), building_);
}

void RenderModule::endFrame(Engine&) {
  if (gl_) {
    gl_->drawOverlay(overlay_, building_);
    gl_->present(surface_->width(), surface_->height());
    surface_->swapBuffers();
    holdFrameRate();
  } else {
    // With no renderer to count for it, the overlay size is filled in here, and it has to be read
    // before the list is cleared below.
    building_.overlayQuads = static_cast<int>(overlay_.quads().size());
  }
  stats_ = building_;
  overlay_.clear();
}

void RenderModule::holdFrameRate() {
  if (targetFrameRate_ <= 0) return;
  auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / targetFrameRate_));
  auto now = std::chrono::steady_clock::now();
  // After a long stall start counting afresh instead of rushing to catch up.
  if (nextFrame_ < now - period) nextFrame_ = now;
  // The deadline moves by whole periods instead of restarting from now, so a late frame shortens
  // the next wait. At 50 frames per second the period is 20 ms: a deadline of 100 ms reached at
  // 105 ms is followed by one at 120 ms, not 125 ms.
  nextFrame_ += period;
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

void RenderModule::sceneUnloading(Engine&) {
  // Lighting and fog belong to a scene; the next one starts from the defaults.
  RenderSettings::resetStatics();
}

bool RenderModule::captureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!gl_ || !gl_->readFrame(rgba, width, height)) return false;
  // Alpha is every fourth byte, starting at index 3.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool RenderModule::saveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!gl_) {
    logWarning(str("Screenshot '", path, "' not saved: the renderer is headless"));
    return false;
  }
  if (!captureFrame(rgba, w, h)) {
    logWarning(str("Screenshot '", path, "' not saved: no frame has been drawn yet"));
    return false;
  }
  // The last argument is the row stride in bytes: four per pixel, with no padding between rows.
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    logError(str("Screenshot '", path, "' couldn't be written"));
    return false;
  }
  return true;
}

}  // namespace engine
