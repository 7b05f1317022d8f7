// Keeps a screen picture's size in proportion to the screen height (as on an 800 x 600
// screen), anchored at its inset's origin.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GUITexture;
}

namespace touch {

class guiTexturescaling : public engine::Component {
 public:
  static constexpr float BASE_WIDTH = 800;
  static constexpr float BASE_HEIGHT = 600;

  engine::Ref<engine::GUITexture> image;  // own
  float _baseHeightInverted = 1 / BASE_HEIGHT;
  float _originalPixelInsetWidth = 0;
  float _originalPixelInsetHeight = 0;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

}  // namespace touch
