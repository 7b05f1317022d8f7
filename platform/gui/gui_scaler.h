// Uniform scaling of a layout made for a reference screen, as mobile UIs do it: one scale for
// both axes (so circles stay round and digits keep their shape), chosen by the shorter side or
// a match factor, and a safe area inside the screen's edges.
//
// The immediate-mode HUD sets GUI::matrix to matrix() and lays out in GUI units with place():
//
//   GuiScaler hud;  // 1024 x 728 reference, shorter side, 16-unit margin
//   GUI::matrix = hud.matrix();
//   Rect plate = hud.place({0.5f, 1}, {0, -10}, {226, 84});  // bottom centre of the safe area
//   GUI::drawTexture(plate, healthbg);
//
// GUI units are reference units, but the GUI screen keeps the real screen's aspect: size() is
// the whole screen in GUI units (1294 x 728 on a 640 x 360 screen, 728 x 1294 on 720 x 1280).
#pragma once

#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

enum class ScreenMatchMode {
  MatchWidthOrHeight,  // width ratio and height ratio blended by a factor (in log space)
  ShorterSide,         // the screen's shorter side over the reference's shorter side
  Expand,              // the smaller ratio: the whole reference fits on the screen
  Shrink,              // the larger ratio: the reference covers the screen
};

// Screen pixels per reference unit for a screen of `screen` pixels. match: 0 follows the width,
// 1 the height (MatchWidthOrHeight only). Degenerate sizes give 1.
float screenScale(const Vec2& screen, const Vec2& reference, ScreenMatchMode mode,
                  float match = 0.5f);

struct GuiScaler {
  Vec2 referenceResolution{1024, 728};
  ScreenMatchMode matchMode = ScreenMatchMode::ShorterSide;
  float matchWidthOrHeight = 0.5f;  // for MatchWidthOrHeight
  float safeMargin = 16;            // GUI units kept clear along every edge of the screen

  // For the current screen (Screen::width() x height()), or for a screen of these pixels.
  float scale() const;
  float scale(const Vec2& screen) const;
  // A pure uniform scale: GUI units to screen pixels.
  Mat4 matrix() const;
  // The whole screen in GUI units.
  Vec2 size() const;
  // The screen less the margin, GUI units from the top left.
  Rect safeArea() const;
  // A box of `size` GUI units whose pivot (0..1 of the box from its top left; by default the
  // same as the anchor) sits at `anchor` (0..1 of the safe area from its top left) moved by
  // `offset`, then moved back inside the safe area where it would leave it (a box larger than
  // the safe area keeps its top left corner there).
  Rect place(const Vec2& anchor, const Vec2& offset, const Vec2& size) const;
  Rect place(const Vec2& anchor, const Vec2& offset, const Vec2& size, const Vec2& pivot) const;
  // GUI units to screen pixels from the top left.
  Rect toScreen(const Rect& gui) const;
};

// Moves r inside area (or to its top left when it is larger).
Rect keepInside(const Rect& r, const Rect& area);

}  // namespace engine
