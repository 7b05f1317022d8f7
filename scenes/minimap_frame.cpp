/*
 * Converts the top-right box into a fractional camera viewport on awake and every update,
 * following screen changes.
 */
#include "scenes/minimap_frame.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"

namespace scenes {

engine::Rect MinimapFrame::screenRect() const {
  return scaler.toScreen(scaler.place({1, 0}, {0, 0}, {side, side}));
}

void MinimapFrame::fit() {
  auto* cam = getComponent<engine::Camera>();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // A zero size would divide by zero below.
  if (!cam || w <= 0 || h <= 0) return;
  // Viewports count from the bottom left in fractions of the screen.
  const engine::Rect px = screenRect();
  // With h 720, y 16 and height 176, the bottom edge is 528 / 720 = 0.733.
  const engine::Rect viewport{px.x / w, (h - px.y - px.height) / h, px.width / w, px.height / h};
  cam->rect = viewport;
}

}  // namespace scenes
