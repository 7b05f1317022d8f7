#include "adplacements/banner_clearance.h"

#include <algorithm>
#include <cmath>

#include "adplacements/banner_band.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"

void BannerClearance::lateUpdate() {
  auto* box = getComponent<engine::RectTransform>();
  engine::Canvas* canvas = box ? box->canvas() : nullptr;
  if (!canvas) return;
  // Someone else placed the element since (a layout for the screen's shape): that is its own
  // place from now on.
  if (!placed_ || std::abs(box->anchoredPosition.y - (placedY_ + lifted_)) > 0.01f) {
    placedY_ = box->anchoredPosition.y;
    lifted_ = 0;
    placed_ = true;
  }
  const float scale = canvas->computedScale();
  const std::array<engine::Vec3, 4> c = box->worldCorners();
  // Where the element sits without the lift, pixels from the bottom left.
  const float left = std::min(c[0].x, c[2].x);
  const float right = std::max(c[0].x, c[2].x);
  const float bottom = std::min(c[0].y, c[2].y) - lifted_ * scale;
  float lift = 0;
  for (const engine::Rect& band : placements::bannerBands()) {
    if (band.y > 0) continue;  // a top banner: nothing to lift above
    if (right <= band.x || left >= band.xMax()) continue;
    lift = std::max(lift, (band.yMax() - bottom) / scale + gap);
  }
  if (lift == lifted_) return;
  box->anchoredPosition.y = placedY_ + lift;
  lifted_ = lift;
}
