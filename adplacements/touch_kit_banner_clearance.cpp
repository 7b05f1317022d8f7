#include "adplacements/touch_kit_banner_clearance.h"

#include <algorithm>

#include "adplacements/banner_band.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_element.h"
#include "platform/touchkit/touch_control.h"
#include "platform/touchkit/touch_layout.h"

void TouchKitBannerClearance::update() {
  auto* layout = getComponent<engine::TouchLayout>();
  if (!layout) return;
  const engine::Rect* band = nullptr;
  for (const engine::Rect& b : placements::bannerBands()) {
    if (b.y <= 0) band = &b;
  }
  const float top = band ? band->yMax() : -1;
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  // Laid out again only when the banner or the screen changes.
  if (top == bandTop_ && screen == screen_) return;
  bandTop_ = top;
  screen_ = screen;
  raise(0);
  if (!band) return;
  const float scale = layout->scale();
  float lift = 0;
  for (const engine::Rect& hit : layout->controlRects()) {
    if (hit.xMax() <= band->x || hit.x >= band->xMax()) continue;
    lift = std::max(lift, (band->yMax() - hit.y) / scale + gap);
  }
  raise(lift);
}

void TouchKitBannerClearance::raise(float lift) {
  if (lift == lifted_) return;
  // The kit moves as one: every control anchored on the bottom edge by the same amount, so the
  // layout's spacing between them stays.
  for (engine::GUIElement* e : getComponentsInChildren<engine::GUIElement>(true)) {
    auto* control = dynamic_cast<engine::TouchControl*>(e);
    if (!control || !control->placement || control->placement->anchor.y != 0) continue;
    control->placement->offset.y += lift - lifted_;
  }
  lifted_ = lift;
  if (auto* layout = getComponent<engine::TouchLayout>()) layout->invalidate();
}
