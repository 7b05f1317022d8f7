// Keeps a retained-UI element above the plugin's bottom banner while banners are on, and puts
// it back where it was when they go off.
#pragma once

#include "platform/core/component.h"

class BannerClearance : public engine::Component {
 public:
  float gap = 12;  // canvas units kept between the element and the banner

  void lateUpdate() override;

  // Canvas units the element is lifted now.
  float lifted() const { return lifted_; }

 private:
  float lifted_ = 0;
  float placedY_ = 0;  // the element's own offset, before the lift
  bool placed_ = false;
};
