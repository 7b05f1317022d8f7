// Keeps the minimap camera's viewport a square in the top right of the safe area, sized in the
// HUD's reference units, whatever the screen's size and orientation.
#pragma once

#include "platform/core/component.h"
#include "platform/gui/gui_scaler.h"

namespace scenes {

class MinimapFrame : public engine::Component {
 public:
  float side = 176;          // reference units
  engine::GuiScaler scaler;  // the HUD's: 1024 x 728, by the shorter side, 16-unit margin

  void awake() override { fit(); }
  void update() override { fit(); }

  // The viewport's box in screen pixels from the top left.
  engine::Rect screenRect() const;

 private:
  void fit();
};

}  // namespace scenes
