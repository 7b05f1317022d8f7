// Keeps a touch kit's bottom controls above the plugin's bottom banner while banners are on,
// so no control is drawn under the banner or loses its touches to it; back when they go off.
// On the object of the kit's TouchLayout.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"

class TouchKitBannerClearance : public engine::Component {
 public:
  float gap = 12;  // reference units of the kit kept between its controls and the banner

  void update() override;

  // Reference units the bottom controls are raised now.
  float lifted() const { return lifted_; }

 private:
  void raise(float lift);

  float lifted_ = 0;
  float bandTop_ = -1;  // the banner band's top the lift was made for, pixels; -1: none
  engine::Vec2 screen_{0, 0};
};
