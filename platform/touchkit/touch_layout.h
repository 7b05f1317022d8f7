// Lays out the touch kit's controls (the stick and the round buttons below one object) on any
// screen: one uniform scale from a reference resolution (the shorter side by default, so a
// portrait screen works too), every control inside the safe area, and no two overlapping.
// Where the corners' groups would meet (a narrow portrait screen) the whole kit shrinks
// evenly until they fit. Laid out again only when the screen size or the set of controls
// changes.
//
// A HUD that shares the screen with the kit keeps its plates clear of controlRects().
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/gui_scaler.h"
#include "platform/render/draw_list_2d.h"
#include "platform/touchkit/touch_control.h"

namespace engine {

// One control to lay out: its placement and its reach (see TouchControl).
struct TouchItem {
  TouchPlacement placement;
  float reach = 1;
};

struct TouchKitLayout {
  float scale = 1;         // screen pixels per reference unit, after any shrinking
  bool fits = true;        // false: even the smallest scale tried leaves an overlap
  std::vector<Rect> hits;  // each item's square that takes touches, pixels from the bottom left
  std::vector<Vec2> centres;
};

// spacing: reference units kept between any two hit squares. Shrinking parts only controls of
// different anchors (the corners' groups); controls that share an anchor must be placed apart
// in the table. When no scale down to a third of the scaler's parts them, the layout keeps the
// scaler's scale and says it does not fit.
TouchKitLayout layoutTouchKit(const Vec2& screen, const GuiScaler& scaler, float spacing,
                              const std::vector<TouchItem>& items);

class TouchLayout : public Component {
 public:
  GuiScaler scaler;    // 1024 x 728 reference, by the shorter side, 16-unit margin
  float spacing = 12;  // reference units between controls

  // Lays out again when the screen size or the set of controls changed since the last time.
  void refresh();
  // Lays out again at the next refresh (after changing a placement or the scaler).
  void invalidate() { dirty_ = true; }
  // The last layout's scale and whether everything fitted.
  float scale();
  bool fits();
  // The hit squares of its controls (pixels from the bottom left), inactive ones included;
  // valid until the next layout.
  const std::vector<Rect>& controlRects();

  // Where one of its controls sits now; false when the control is not one of its own.
  bool find(const TouchControl& control, Vec2& centre, float& scale);

 private:
  struct Member {
    const TouchControl* control = nullptr;
    ObjectId id;
  };
  void gather();

  std::vector<Member> members_;
  TouchKitLayout layout_;
  Vec2 screen_{0, 0};
  bool dirty_ = true;
};

}  // namespace engine
