/*
 * Works out where each placed control sits and how far the kit must shrink to keep the controls
 * apart. layoutTouchKit() does the arithmetic; TouchLayout gathers the placed controls below it
 * and keeps the result until the screen size changes or dirty_ is set. A control asks through
 * placedAt(), which looks for a layout above it and falls back to a place of its own. members_,
 * hits and centres share one index order, so they must be rebuilt together.
 */
#include "platform/touchkit/touch_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_element.h"

namespace engine {

namespace {
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShrink = 1.0f / 3.0f;

// Squares are too close only when their distance is below the gap on both axes: with a gap of 12,
// two squares side by side pass at 12 pixels apart and fail at 11.
bool tooClose(const Rect& a, const Rect& b, float gap) {
  return a.x < b.xMax() + gap && b.x < a.xMax() + gap && a.y < b.yMax() + gap &&
         b.y < a.yMax() + gap;
}

// The hit square of one item at scale s in the safe area (pixels from the bottom left).
Rect placeItem(const TouchItem& item, const Rect& safe, float s) {
  const TouchPlacement& p = item.placement;
  const Vec2 centre =
      Vec2(safe.x, safe.y) + p.anchor * Vec2(safe.width, safe.height) + p.offset * s;
  // The square covers the whole touch zone, not just the picture: diameter 200, reach 1.7 and s
  // 0.5 give a side of 170.
  const float side = std::max(p.diameter * item.reach * s, 0.0f);
  return keepInside({centre.x - side * 0.5f, centre.y - side * 0.5f, side, side}, safe);
}

Rect safeArea(const Vec2& screen, const GuiScaler& scaler, float s) {
  // Held to half the shorter side, so the width and height left over cannot turn negative on a
  // tiny screen.
  const float m = std::clamp(scaler.safeMargin * s, 0.0f, 0.5f * std::min(screen.x, screen.y));
  return {m, m, screen.x - 2 * m, screen.y - 2 * m};
}

bool anyTooClose(const std::vector<Rect>& hits, float gap) {
  for (std::size_t i = 0; i < hits.size(); ++i) {
    for (std::size_t j = i + 1; j < hits.size(); ++j) {
      if (tooClose(hits[i], hits[j], gap)) return true;
    }
  }
  return false;
}

Vec2 centreOf(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vec2 screenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

TouchKitLayout layoutTouchKit(const Vec2& screen, const GuiScaler& scaler, float spacing,
                              const std::vector<TouchItem>& items) {
  TouchKitLayout out;
  const float full = scaler.scale(screen);
  // The margin belongs to the screen: it does not shrink with the kit.
  const Rect safe = safeArea(screen, scaler, full);
  auto at = [&](float scale) {
    out.scale = scale;
    out.hits.clear();
    for (const TouchItem& item : items) out.hits.push_back(placeItem(item, safe, scale));
    // The gap shrinks with the kit, so the proportions between controls and spacing stay the same.
    out.fits = !anyTooClose(out.hits, spacing * scale);
  };
  // Tries 1, 0.95, 0.9025 and so on down to about 0.341, the last step above a third, and stops at
  // the first fit, which is the largest scale tried that works.
  for (float shrink = 1.0f; shrink >= kSmallestShrink; shrink *= kShrinkStep) {
    at(full * shrink);
    if (out.fits) break;
  }
  // Shrinking only parts controls of different anchors; when it cannot help, the layout as
  // designed is the least surprising.
  if (!out.fits) at(full);
  out.centres.clear();
  // Taken from the squares after keepInside(), so a control that was moved in from the edge is
  // drawn in the middle of the square that takes its touches.
  for (const Rect& r : out.hits) out.centres.push_back(centreOf(r));
  return out;
}

void TouchLayout::gather() {
  members_.clear();
  std::vector<TouchItem> items;
  // Hidden controls are gathered too, so showing one later does not move or resize the rest.
  for (GUIElement* e : getComponentsInChildren<GUIElement>(true)) {
    auto* control = dynamic_cast<const TouchControl*>(e);
    if (!control || !control->placement) continue;
    members_.push_back({control, e->id()});
    items.push_back({*control->placement, control->reach()});
  }
  layout_ = layoutTouchKit(screen_, scaler, spacing, items);
  if (!layout_.fits) {
    logWarning(str("TouchLayout \"", name(), "\": the controls overlap on a ", screen_.x, "x",
                   screen_.y, " screen"));
  }
}

void TouchLayout::refresh() {
  const Vec2 screen = screenSize();
  // dirty_ starts true, so the first call lays out whatever the screen size is.
  if (!dirty_ && screen == screen_) return;
  screen_ = screen;
  dirty_ = false;
  gather();
}

float TouchLayout::scale() {
  refresh();
  return layout_.scale;
}

bool TouchLayout::fits() {
  refresh();
  return layout_.fits;
}

const std::vector<Rect>& TouchLayout::controlRects() {
  refresh();
  return layout_.hits;
}

bool TouchLayout::find(const TouchControl& control, Vec2& centre, float& scale) {
  refresh();
  // The second pass searches the fresh layout; a control still absent from it gets false, and its
  // caller then places it alone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].control != &control) continue;
      centre = layout_.centres[i];
      scale = layout_.scale;
      return true;
    }
    // A control that joined since the last layout: lay out the whole kit again, once.
    if (attempt == 0) {
      dirty_ = true;
      refresh();
    }
  }
  return false;
}

bool TouchControl::placedAt(Vec2& centre, float& scale) const {
  if (!placement) return false;
  TouchLayout* layout = layout_.get();
  if (!layout) {
    layout = self().getComponentInParent<TouchLayout>();
    // Kept for later calls; while no layout is found, the search up the parents runs again each
    // time.
    layout_ = layout;
  }
  if (layout && layout->find(*this, centre, scale)) return true;
  // No layout above it: placed alone by the default scaler.
  const GuiScaler scaler;
  const Vec2 screen = screenSize();
  scale = scaler.scale(screen);
  // Placed alone, the control is kept inside the safe area but not compared with others, so the
  // scale is never shrunk here.
  centre = centreOf(placeItem({*placement, reach()}, safeArea(screen, scaler, scale), scale));
  return true;
}

}  // namespace engine
