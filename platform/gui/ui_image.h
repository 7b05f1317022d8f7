// A retained-UI picture: a sprite (or plain colour) over the element's box, optionally filled
// part way.
#pragma once

#include "platform/gui/sprite.h"
#include "platform/gui/ui_graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class UIImage : public UIGraphic {
 public:
  SpritePtr sprite;  // null: a plain box of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;       // 0: fills from the left (bottom), 1: from the right (top)
  float fillAmount = 1.0f;  // 0..1, for Filled
  bool preserveAspect = false;

  // Sizes the box to the sprite's pixels.
  void setNativeSize();
  void draw(const UiDrawContext& context) override;
};

}  // namespace engine
