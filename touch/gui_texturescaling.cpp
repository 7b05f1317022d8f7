/*
 * Reads the picture's inset size once at start, then rewrites the inset from it on each fixed
 * step, so a change of screen height is followed while running.
 */
#include "touch/gui_texturescaling.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_texture.h"

namespace touch {

void guiTexturescaling::awake() {
  image = getComponent<engine::GUITexture>();
}

void guiTexturescaling::start() {
  _baseHeightInverted = 1 / BASE_HEIGHT;
  if (engine::GUITexture* picture = image.get()) {
    _originalPixelInsetWidth = picture->pixelInset.width;
    _originalPixelInsetHeight = picture->pixelInset.height;
  }
}

void guiTexturescaling::fixedUpdate() {
  engine::GUITexture* picture = image.get();
  if (!picture) return;
  const float k = static_cast<float>(engine::Screen::height()) * _baseHeightInverted;
  // On a 1200 pixel high screen k is 2, so a 100 x 50 inset becomes 200 x 100.
  picture->pixelInset = {0, 0, k * _originalPixelInsetWidth, k * _originalPixelInsetHeight};
}

}  // namespace touch
