// The pictures of the menu screens, painted in code from simple shapes: buttons and panels with
// rounded corners, icons, the backdrop and the map previews. Each is made once per process.
#pragma once

#include "platform/core/mathf.h"
#include "platform/gui/sprite.h"

namespace scenes::menu_art {

enum class Icon {
  Coin,
  Target,  // kills
  MusicOn,
  MusicOff,
  SoundOn,
  SoundOff,
  MapOn,
  MapOff,
  QualityHigh,
  QualityLow,
  Lock,
  Video,
  Gear,
  Star,
  Games,
  ArrowLeft,
  ArrowRight,
  Back,
  Close,
  Check,
};

// A box of w x h pixels with rounded corners, a vertical gradient and a border. Draw it at the
// size it was painted for (in canvas units), or its corners stretch.
engine::SpritePtr roundedBox(int w, int h, const engine::Color& top, const engine::Color& bottom,
                             float radius = 14, const engine::Color& border = {1, 1, 1, 0.35f},
                             float borderWidth = 3);
// A square icon of 128 pixels, drawn in white and colour on a clear ground.
engine::SpritePtr icon(Icon kind);
// The menu's backdrop: a dusk sky over hills, square, made to be cropped to any screen.
engine::SpritePtr backdrop();
// The picture of map 0, 1 or 2 on the map page.
engine::SpritePtr mapPreview(int map);
// The picture of a locked tab: a grey box with a small lock at its right end.
engine::SpritePtr lockedBox(int w, int h, float radius = 14);
// A fully clear picture (an image with no sprite would draw a plain box).
engine::SpritePtr clear();
// A soft glow ring around a box of w x h pixels, for the highlighted tab and the chosen level.
engine::SpritePtr glowFrame(int w, int h, const engine::Color& color, float radius = 16);

}  // namespace scenes::menu_art
