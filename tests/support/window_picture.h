// Test support: a small real window for a test suite, and the frames it draws compared by pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/render_module.h"
#include "platform/window/window_module.h"

namespace test {

// One captured frame, rows from the top.
struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
};

// Opens a window of the given size without vsync; its renderer, or null where there is no display.
inline engine::RenderModule* openTestWindow(engine::Engine& engine, int width, int height,
                                            const char* title) {
  engine::WindowConfig config;
  config.width = width;
  config.height = height;
  config.vsync = false;
  config.title = title;
  if (auto modules = engine::addWindowedModules(engine, config)) return modules->render;
  return nullptr;
}

// Steps one frame and captures it; it is also saved as `file` in the test's temporary folder.
inline Picture drawPicture(engine::Engine& engine, engine::RenderModule& render,
                           const std::string& file) {
  Picture p;
  engine.step();
  EXPECT_TRUE(render.captureFrame(p.rgba, p.width, p.height));
  render.saveScreenshot(::testing::TempDir() + file);
  return p;
}

// Pixels in a square around a screen point (from the bottom left) whose colours differ between
// two pictures by more than `threshold` (the sum over red, green and blue).
inline int changedAround(const Picture& a, const Picture& b, engine::Vec3 screen, int half,
                         int threshold) {
  int changed = 0;
  for (int y = int(screen.y) - half; y <= int(screen.y) + half; ++y) {
    for (int x = int(screen.x) - half; x <= int(screen.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      std::size_t i = (std::size_t(a.height - 1 - y) * std::size_t(a.width) + std::size_t(x)) * 4;
      int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
              std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
      if (d > threshold) ++changed;
    }
  }
  return changed;
}

}  // namespace test
