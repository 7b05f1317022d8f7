/*
 * Derives one scale from the screen and reference sizes and lays out boxes in the resulting GUI
 * units. matrix(), size() and toScreen() all convert with scale(), so drawing and placement agree.
 * The scale is worked out from the current Screen size at each call, so a resize needs no refresh.
 */
#include "platform/gui/gui_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"

namespace engine {

float screenScale(const Vec2& screen, const Vec2& reference, ScreenMatchMode mode, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float byWidth = screen.x / reference.x, byHeight = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blending in log space treats doubling and halving alike.
      const float logW = std::log2(byWidth), logH = std::log2(byHeight);
      // For 2048 x 728 against 1024 x 728 the ratios are 2 and 1, their logs 1 and 0; match 0.5
      // gives 2^0.5, about 1.41, and match 0 gives 2.
      return std::pow(2.0f, logW + (logH - logW) * mathf::clamp01(match));
    }
    case ScreenMatchMode::ShorterSide:
      // A 640 x 360 screen against 1024 x 728 gives 360 / 728, about 0.49, and the same when
      // turned to 360 x 640.
      return std::min(screen.x, screen.y) / std::min(reference.x, reference.y);
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
  }
  return 1.0f;
}

Rect keepInside(const Rect& r, const Rect& area) {
  Rect out = r;
  // The outer max decides when the box is too wide: width 150 in an area from 16 to 116 gives min
  // -34 at most, then 16, the left edge.
  out.x = std::max(area.x, std::min(r.x, area.xMax() - r.width));
  out.y = std::max(area.y, std::min(r.y, area.yMax() - r.height));
  return out;
}

float GuiScaler::scale() const {
  return scale({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float GuiScaler::scale(const Vec2& screen) const {
  // The floor keeps size() from dividing by zero.
  return std::max(screenScale(screen, referenceResolution, matchMode, matchWidthOrHeight), 1e-4f);
}

Mat4 GuiScaler::matrix() const {
  const float s = scale();
  Mat4 m(1.0f);
  m[0][0] = s;
  m[1][1] = s;
  return m;
}

Vec2 GuiScaler::size() const {
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale();
}

Rect GuiScaler::safeArea() const {
  const Vec2 s = size();
  // Capped at half the shorter side so that the area's width and height cannot go negative.
  const float m = std::clamp(safeMargin, 0.0f, 0.5f * std::min(s.x, s.y));
  return {m, m, s.x - 2 * m, s.y - 2 * m};
}

Rect GuiScaler::place(const Vec2& anchor, const Vec2& offset, const Vec2& boxSize) const {
  return place(anchor, offset, boxSize, anchor);
}

Rect GuiScaler::place(const Vec2& anchor, const Vec2& offset, const Vec2& boxSize,
                      const Vec2& pivot) const {
  const Rect area = safeArea();
  const Vec2 at = Vec2(area.x, area.y) + anchor * Vec2(area.width, area.height) + offset;
  // On 640 x 360 with the default settings the safe area runs from y 16 to 712. Anchor y 1 and
  // offset -10 give 702, and a box 84 high with pivot y 1 gets its top at 618.
  const Rect box{at.x - pivot.x * boxSize.x, at.y - pivot.y * boxSize.y, boxSize.x, boxSize.y};
  return keepInside(box, area);
}

Rect GuiScaler::toScreen(const Rect& gui) const {
  const float s = scale();
  return {gui.x * s, gui.y * s, gui.width * s, gui.height * s};
}

}  // namespace engine
